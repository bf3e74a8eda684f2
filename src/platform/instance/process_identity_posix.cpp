#include "platform/instance/process_identity.h"

namespace platform {

void set_process_identity(std::string_view /*identifier*/) {}

}  // namespace platform
