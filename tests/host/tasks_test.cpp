/*
 * Checks how TaskRuntime's worker tasks and the Qt event loop work together. A task can hand a
 * step to the loop's thread and wait for its answer, so the test's own thread must process events
 * meanwhile. The other tests cover a loop that no longer runs and a network queue filled with
 * waiting tasks.
 */
#include "platform/framework/tasks.h"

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
  runtime.spawn(platform::TaskQueue::Window, [&] {
    answer = runtime.run_on_event_loop([&]() -> std::optional<std::string> {
      step_thread = QThread::currentThread();
      return "hide failed";
    });
    // Set last: whoever sees this atomic flag also sees the answer and the thread written before
    // it.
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
    runtime.spawn(platform::TaskQueue::Window, [&] {
      answer = runtime.run_on_event_loop([] { return std::optional<std::string>(); });
    });
  }  // shut down without ever running the loop again
  // The step itself would return an empty optional, so this text shows that it was refused, not
  // run.
  EXPECT_EQ(answer, "the event loop is not running");
}

TEST(TaskRuntime, WindowTasksRunWhileEveryNetworkWorkerWaits) {
  platform::TaskRuntime runtime;
  std::atomic<bool> release = false;
  std::atomic<int> waiting = 0;
  for (int i = 0; i < 20; ++i) {
    runtime.spawn(platform::TaskQueue::Network, [&] {
      ++waiting;
      while (!release) QThread::msleep(5);
    });
  }
  std::atomic<bool> window_task_ran = false;
  runtime.spawn(platform::TaskQueue::Window, [&] { window_task_ran = true; });
  for (int i = 0; i < 400 && !window_task_ran; ++i) QThread::msleep(5);
  EXPECT_TRUE(window_task_ran);
  // Some of the 20 tasks must still be queued, or the network queue was never full and the test
  // proved nothing.
  EXPECT_LT(waiting.load(), 20) << "the network workers are bounded";
  release = true;
}

}  // namespace
