// The asynchronous runtime: worker pools for task commands, and the way back to the event-loop
// thread, which alone may touch windows.
#pragma once

#include <QObject>
#include <QThreadPool>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// Which workers run a task. Window tasks have workers of their own so that they never queue
// behind network tasks, which may wait on a slow server for up to their time limit. File tasks
// (the listening log's) run one at a time, in the order they were spawned.
enum class TaskQueue { Network, Window, Files };

class TaskRuntime {
 public:
  TaskRuntime();  // on the event-loop thread
  ~TaskRuntime();
  TaskRuntime(const TaskRuntime&) = delete;
  TaskRuntime& operator=(const TaskRuntime&) = delete;

  void spawn(TaskQueue queue, std::function<void()> task);

  // Queues work for the event-loop thread; dropped once the runtime shuts down.
  void post(std::function<void()> work);

  // Runs a step on the event-loop thread and waits for it (at once when already there). The step
  // answers its failure text or nothing; a loop that has shut down is a failure too.
  std::optional<std::string> run_on_event_loop(
      const std::function<std::optional<std::string>()>& step);

 private:
  QThreadPool& pool(TaskQueue queue);

  std::mutex lock_;
  std::unique_ptr<QObject> loop_receiver_;
  QThreadPool network_pool_;
  QThreadPool window_pool_;
  QThreadPool files_pool_;
};

}  // namespace platform
