// Opens an address with the system's default handler (browser, mail, phone).
#pragma once

#include <string_view>

namespace platform {

// Only absolute http:, https:, mailto: and tel: addresses may leave the program.
bool is_openable_url(std::string_view url);

// False when the address is refused or the system could not open it.
bool open_external(std::string_view url);

}  // namespace platform
