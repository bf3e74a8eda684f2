#include "platform/framework/fatal_notice.h"

namespace platform {

void show_fatal_notice(std::string_view /*message*/) {}

}  // namespace platform
