#include "storage/listening_log_csv.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using nlohmann::json;

namespace {

constexpr std::string_view kHeader = "Heard at,Title,Artist,Picture address\r\n";

// "2026-12-16T23:03:05+01:00": whole seconds, the offset always written, so a reader in another
// zone still gets the moment right.
std::string local_iso8601(std::int64_t moment_ms, std::chrono::seconds offset) {
  using namespace std::chrono;
  const sys_time<milliseconds> moment{milliseconds{moment_ms}};
  const auto local = floor<seconds>(moment) + offset;
  const sys_days day = floor<days>(local);
  const year_month_day date{day};
  const hh_mm_ss time{local - day};
  const auto offset_minutes = duration_cast<minutes>(offset).count();
  const auto abs_minutes = std::abs(offset_minutes);
  std::array<char, 64> text{};  // room for any int the format may be given
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02uT%02d:%02d:%02d%c%02d:%02d",
                static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
                offset_minutes < 0 ? '-' : '+', static_cast<int>(abs_minutes / 60),
                static_cast<int>(abs_minutes % 60));
  return text.data();
}

// A spreadsheet runs a cell that starts with one of these as a formula (a title like
// "=HYPERLINK(...)" would become a link); the leading apostrophe is the usual safe form, shown by
// spreadsheets as text and easy to strip. The sign counts after blanks too: an import that trims
// spaces ("Trim spaces") makes " =HYPERLINK(...)" a formula as well; a tab or carriage return at
// the start counts by itself.
bool could_start_formula(std::string_view text) {
  if (text.starts_with('\t') || text.starts_with('\r')) return true;
  const auto first = text.find_first_not_of(" \t\r\n\v\f");
  return first != std::string_view::npos &&
         std::string_view("=+-@").find(text[first]) != std::string_view::npos;
}

void append_field(std::string& row, std::string_view text) {
  std::string field;
  if (could_start_formula(text)) field += '\'';
  field += text;
  if (field.find_first_of(",\"\r\n") == std::string::npos) {
    row += field;
    return;
  }
  row += '"';
  for (const char c : field) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

}  // namespace

std::string listening_log_csv(const json& entries, const UtcOffsetAt& utc_offset_at) {
  std::string text(kHeader);
  for (const json& entry : entries) {
    const auto heard_at = entry["heardAt"].get<std::int64_t>();
    append_field(text, local_iso8601(heard_at, utc_offset_at(heard_at)));
    for (const char* member : {"title", "artist", "artUrl"}) {
      text += ',';
      append_field(text, entry[member].get_ref<const std::string&>());
    }
    text += "\r\n";
  }
  return text;
}
