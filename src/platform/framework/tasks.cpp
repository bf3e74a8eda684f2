#include "platform/framework/tasks.h"

#include <QThread>
#include <future>

namespace platform {

namespace {

// Beyond this many network tasks at once, later ones wait for a worker.
constexpr int kNetworkWorkers = 6;
// Window tasks only wait on the event loop, briefly; two keep a second one from waiting.
constexpr int kWindowWorkers = 2;
// One, so that file tasks keep their order.
constexpr int kFilesWorkers = 1;

}  // namespace

TaskRuntime::TaskRuntime() : loop_receiver_(std::make_unique<QObject>()) {
  network_pool_.setMaxThreadCount(kNetworkWorkers);
  window_pool_.setMaxThreadCount(kWindowWorkers);
  files_pool_.setMaxThreadCount(kFilesWorkers);
}

TaskRuntime::~TaskRuntime() {
  {
    // Deleting the receiver drops the queued steps; their waiting tasks then see a broken promise
    // instead of blocking the pool's shutdown forever.
    const std::lock_guard guard(lock_);
    loop_receiver_.reset();
  }
  window_pool_.waitForDone();
  files_pool_.waitForDone();
  network_pool_.waitForDone();
}

QThreadPool& TaskRuntime::pool(TaskQueue queue) {
  switch (queue) {
    case TaskQueue::Window:
      return window_pool_;
    case TaskQueue::Files:
      return files_pool_;
    case TaskQueue::Network:
      break;
  }
  return network_pool_;
}

void TaskRuntime::spawn(TaskQueue queue, std::function<void()> task) {
  pool(queue).start(std::move(task));
}

void TaskRuntime::post(std::function<void()> work) {
  const std::lock_guard guard(lock_);
  if (loop_receiver_) {
    QMetaObject::invokeMethod(loop_receiver_.get(), std::move(work), Qt::QueuedConnection);
  }
}

std::optional<std::string> TaskRuntime::run_on_event_loop(
    const std::function<std::optional<std::string>()>& step) {
  bool on_loop_thread = false;
  {
    const std::lock_guard guard(lock_);
    on_loop_thread = loop_receiver_ && QThread::currentThread() == loop_receiver_->thread();
  }
  if (on_loop_thread) return step();
  auto promise = std::make_shared<std::promise<std::optional<std::string>>>();
  std::future<std::optional<std::string>> result = promise->get_future();
  // The queued work holds the only reference to the promise.
  post([promise = std::move(promise), &step] { promise->set_value(step()); });
  try {
    return result.get();
  } catch (const std::future_error&) {
    return "the event loop is not running";
  }
}

}  // namespace platform
