// The framework operations that the documents of our windows may call; every other one is
// refused ("<operation> not allowed").
#pragma once

#include <string_view>

namespace platform {

bool is_granted(std::string_view operation);

}  // namespace platform
