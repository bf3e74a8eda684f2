#include "platform/text/clean_text.h"

#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool is_noncharacter(char32_t code_point) {
  return (code_point >= 0xFDD0 && code_point <= 0xFDEF) || (code_point & 0xFFFE) == 0xFFFE;
}

bool is_surrogate(char32_t code_point) { return code_point >= 0xD800 && code_point <= 0xDFFF; }

bool can_travel(char32_t code_point) {
  return code_point <= kMaxCodePoint && !is_surrogate(code_point) && !is_noncharacter(code_point);
}

struct Decoded {
  char32_t code_point;
  std::size_t length;  // bytes read; at least 1
  bool well_formed;
};

// Reads the sequence at `at`. An ill-formed one is reported with the length of its maximal
// well-formed prefix (at least one byte), so that each is replaced by one U+FFFD, as the
// Unicode standard recommends.
Decoded decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length = 0;
  char32_t code_point = 0;
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return {0, 1, false};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (at + i >= text.size()) return {0, i, false};
    const std::uint8_t next = byte(i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {0, i, false};
    code_point = (code_point << 6) | (next & 0x3F);
  }
  return {code_point, length, true};
}

std::optional<char16_t> hex_unit(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  char16_t unit = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const char digit = text[at + i];
    unit = static_cast<char16_t>(unit << 4);
    if (digit >= '0' && digit <= '9') {
      unit = static_cast<char16_t>(unit | (digit - '0'));
    } else if (digit >= 'a' && digit <= 'f') {
      unit = static_cast<char16_t>(unit | (digit - 'a' + 10));
    } else if (digit >= 'A' && digit <= 'F') {
      unit = static_cast<char16_t>(unit | (digit - 'A' + 10));
    } else {
      return std::nullopt;
    }
  }
  return unit;
}

// The escape "\uXXXX" at `at` (and its low half "\uXXXX" after it, for a high surrogate): how many
// characters it takes and whether it may stay.
struct Escape {
  std::size_t length;
  bool can_travel;
};

std::optional<Escape> read_escape(std::string_view text, std::size_t at) {
  const auto unit = hex_unit(text, at + 2);
  if (!unit) return std::nullopt;
  if (*unit >= 0xD800 && *unit <= 0xDBFF && text.substr(at + 6, 2) == "\\u") {
    const auto low = hex_unit(text, at + 8);
    if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
      const char32_t code_point = 0x10000 + ((char32_t(*unit) - 0xD800) << 10) + (*low - 0xDC00);
      return Escape{12, can_travel(code_point)};
    }
  }
  return Escape{6, can_travel(*unit)};
}

std::string clean(std::string_view text, bool json_escapes) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    if (json_escapes && text[at] == '\\' && at + 1 < text.size()) {
      const auto escape = text[at + 1] == 'u' ? read_escape(text, at) : std::nullopt;
      // Any other escape ("\\", "\"") is copied whole, so that its second character is never
      // taken for the start of one.
      const std::size_t length = escape ? escape->length : 2;
      if (escape && !escape->can_travel) {
        out += "\\ufffd";
      } else {
        out += text.substr(at, length);
      }
      at += length;
      continue;
    }
    const Decoded decoded = decode(text, at);
    if (decoded.well_formed && can_travel(decoded.code_point)) {
      out += text.substr(at, decoded.length);
    } else {
      out += kReplacement;
    }
    at += decoded.length;
  }
  return out;
}

}  // namespace

std::string clean_text(std::string_view utf8) { return clean(utf8, false); }

std::string clean_json_text(std::string_view json) { return clean(json, true); }

nlohmann::json parse_page_json(std::string_view json) {
  return nlohmann::json::parse(clean_json_text(json), nullptr, /*allow_exceptions=*/false);
}
