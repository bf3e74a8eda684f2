#include "platform/tasks.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <atomic>

namespace {

TEST(TaskRuntime, WorkerStepRunsOnTheEventLoopThreadAndReturnsItsAnswer) {
  platform::TaskRuntime runtime;
  QThread* step_thread = nullptr;
  std::atomic<bool> done = false;
  std::optional<std::string> answer;
  runtime.spawn([&] {
    answer = runtime.run_on_event_loop([&]() -> std::optional<std::string> {
      step_thread = QThread::currentThread();
      return "hide failed";
    });
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(step_thread, QThread::currentThread());
  EXPECT_EQ(answer, "hide failed");
}

TEST(TaskRuntime, StepsForALoopThatHasStoppedFailInsteadOfBlockingShutdown) {
  std::optional<std::string> answer;
  {
    platform::TaskRuntime runtime;
    runtime.spawn(
        [&] { answer = runtime.run_on_event_loop([] { return std::optional<std::string>(); }); });
  }  // shut down without ever running the loop again
  EXPECT_EQ(answer, "the event loop is not running");
}

}  // namespace
