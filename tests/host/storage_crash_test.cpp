// A writer killed at any moment leaves a complete file holding an acknowledged value.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <tuple>

#include "storage/persistent_store.h"
#include "storage_temp_dir.h"

namespace {

constexpr size_t kPayloadBytes = 64 * 1024;

// A SIGKILL does not lose what has reached the page cache, so the disk's flushes only slow the
// test down: use memory-backed storage where there is some.
std::filesystem::path scratch_parent() {
  std::error_code error;
  return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
}

// The crash driver, its standard output read line by line.
class CrashDriver {
 public:
  explicit CrashDriver(const std::filesystem::path& file) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const std::string file_arg = file.string();
    const std::string payload_arg = std::to_string(kPayloadBytes);
    char* argv[] = {const_cast<char*>(STORAGE_CRASH_DRIVER), const_cast<char*>(file_arg.c_str()),
                    const_cast<char*>(payload_arg.c_str()), nullptr};
    const int spawned = posix_spawn(&pid_, STORAGE_CRASH_DRIVER, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    output_ = fdopen(pipe_ends[0], "r");
    if (spawned != 0) throw std::runtime_error("cannot start " STORAGE_CRASH_DRIVER);
  }
  ~CrashDriver() {
    kill_now();
    std::fclose(output_);
  }

  // The next acknowledged counter value, or 0 when the driver has ended.
  long next_acknowledged() {
    long value = 0;
    return std::fscanf(output_, "%ld", &value) == 1 ? value : 0;
  }

  bool running() {
    if (pid_ != 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = 0;
    return pid_ != 0;
  }

  void kill_now() {
    if (pid_ == 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  FILE* output_ = nullptr;
};

using FileState = std::tuple<ino_t, off_t, time_t, long>;

std::optional<FileState> state_of(const std::filesystem::path& file) {
  struct stat status;
  if (stat(file.c_str(), &status) != 0) return std::nullopt;
  return FileState{status.st_ino, status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}

// Returns as soon as anything about the file at that path changes: for a writer that rewrites
// the file in place, that is the moment it is incomplete.
void wait_for_change(const std::filesystem::path& file, CrashDriver& driver) {
  const std::optional<FileState> before = state_of(file);
  while (state_of(file) == before && driver.running()) {
  }
}

TEST(StorageCrashTest, KilledWriterLeavesACompleteMapWithAnAcknowledgedValue) {
  for (int round = 0; round < 50; ++round) {
    const TempDir dir(scratch_parent());
    const std::filesystem::path file = dir.path() / "velmirana-storage.json";
    CrashDriver driver(file);
    // Kill at varied moments: after a varied number of writes, either at once or when the
    // next write first shows at the file's path.
    const int acknowledgements = 1 + round % 5;
    long acknowledged = 0;
    for (int i = 0; i < acknowledgements; ++i) acknowledged = driver.next_acknowledged();
    ASSERT_GT(acknowledged, 0) << "the driver ended early";
    if (round % 2 == 1) wait_for_change(file, driver);
    driver.kill_now();

    const StorageMap map = load_storage(file);
    ASSERT_EQ(map.size(), 2u) << "round " << round;
    EXPECT_EQ(map.at("payload"), std::string(kPayloadBytes, 'p'));
    EXPECT_GE(std::stol(map.at("counter")), acknowledged) << "round " << round;
  }
}

}  // namespace
