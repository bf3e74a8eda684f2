// Text from the station passes through the page into the host, the desktop's media controls and
// notifications. Some code points in it break those on the way: a noncharacter makes the engine's
// own D-Bus writer abort, a lone surrogate makes a JSON parser refuse the whole message. Whatever
// cannot travel as text is replaced with U+FFFD where it enters the host.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// `utf8` with every ill-formed sequence (an encoded surrogate, an overlong form, a stray byte),
// every noncharacter (U+FDD0..U+FDEF and the last two code points of each plane) and every code
// point past U+10FFFF replaced with U+FFFD.
std::string clean_text(std::string_view utf8);

// The same for a JSON text, whose \u escapes are cleaned too: a lone surrogate or a noncharacter
// written as an escape becomes \ufffd. The rest of the text is left as it is.
std::string clean_json_text(std::string_view json);

// A JSON text from a page, cleaned and parsed; a discarded value when it is no JSON.
nlohmann::json parse_page_json(std::string_view json);
