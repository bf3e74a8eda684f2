/*
 * Blocks the caller until the thread ends, so the lambda may capture work and ran by reference.
 */
#include "platform/framework/large_stack_thread.h"

#include <QThread>
#include <memory>

namespace platform {

bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& work) {
  // Set inside the thread, so it stays false when the start fails; it is read only after wait().
  bool ran = false;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    ran = true;
    work();
  }));
  // Has to precede start(), as the size applies when the thread is created.
  thread->setStackSize(uint(stack_bytes));
  thread->start();
  thread->wait();
  return ran;
}

}  // namespace platform
