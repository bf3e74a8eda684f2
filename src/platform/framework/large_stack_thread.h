// Running one piece of work on a thread with a stack of a given size, and waiting for it.
#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// False when the thread could not be started (the work did not run).
bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace platform
