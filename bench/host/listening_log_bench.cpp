// The listening log's file work at its limits: 5,000 entries with 2,000-character titles. Prints
// how long loading, an add, the first page and the whole listing take (each answer written as
// the JSON text the bridge sends); figures only, nothing is asserted.
//   build-test/listening_log_bench [rounds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "storage/listening_log.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The fractional milliseconds keep short steps from rounding to zero: 1,500 microseconds come out
// as 1.5.
double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
  const fs::path dir = fs::temp_directory_path() / "velmirana-listening-log-bench";
  // An interrupted run leaves its folder behind, so it is emptied before use as well as at the
  // end.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = ListeningLog::path_in(dir);
  const auto now = std::chrono::system_clock::now();
  const std::int64_t now_ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();

  nlohmann::json entries = nlohmann::json::array();
  for (int i = 0; i < static_cast<int>(ListeningLog::kMaxEntries); ++i) {
    // Entry 0 gets a title of 'a's, entry 25 of 'z's, and entry 26 starts at 'a' again. The times
    // go up by a minute per entry: entry 0 was heard 5,000 minutes before now, entry 4,999 one
    // minute before.
    entries.push_back({{"title", std::string(2000, static_cast<char>('a' + i % 26))},
                       {"artist", "Ven. Ananda"},
                       {"heardAt", now_ms - 60'000LL * (5000 - i)},
                       {"artUrl", "https://art.example/" + std::to_string(i) + ".jpg"}});
  }
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the size is read and the log loads the file.
  std::ofstream(file) << nlohmann::json{{"entries", entries}}.dump(2);
  std::printf("file: %.1f MB\n", static_cast<double>(fs::file_size(file)) / 1e6);

  auto start = Clock::now();
  ListeningLog log(file, [] { return std::chrono::system_clock::now(); });
  log.load();
  std::printf("load: %.1f ms\n", milliseconds_since(start));

  start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    // Each add is stamped now_ms or later, so it is newer than the seeded entries.
    log.add({std::string(2000, 'z'), "Ven. Ananda", now_ms + i, "https://art.example/new.jpg"});
  }
  std::printf("add: %.2f ms each (%d adds)\n", milliseconds_since(start) / rounds, rounds);

  start = Clock::now();
  // No starting time means the page begins at the newest entry. Turning it into text happens
  // inside the timed stretch.
  const std::string first_page = nlohmann::json(log.page(std::nullopt, 100).entries).dump();
  std::printf("first page of 100: %.2f ms (%.1f MB)\n", milliseconds_since(start),
              static_cast<double>(first_page.size()) / 1e6);

  start = Clock::now();
  const std::string whole = log.newest_first().dump();
  std::printf("whole listing: %.1f ms (%.1f MB)\n", milliseconds_since(start),
              static_cast<double>(whole.size()) / 1e6);
  fs::remove_all(dir);
  return 0;
}
