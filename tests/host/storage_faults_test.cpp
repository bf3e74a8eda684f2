// The storage file when the system misbehaves: unreadable paths, failed saves, leftovers of
// interrupted saves and repeated damaged loads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <regex>

#include "case_name.h"
#include "storage/host_storage.h"
#include "storage/persistent_store.h"
#include "storage_temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Exit status by which the child process tells its parent to skip the test; any other nonzero
// status is treated as an error.
constexpr int kSkipExit = 77;

struct UnreadableCase {
  std::string name;
  std::function<void(const fs::path&)> make;  // puts something unreadable at the path
  bool kept_aside;                            // false: it cannot be moved and stays
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
  // raw bytes of the struct.
  friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class StorageUnreadableTest : public testing::TestWithParam<UnreadableCase> {};

TEST_P(StorageUnreadableTest, StartsEmptyWithoutThrowingOrBlocking) {
  const TempDir dir;
  const fs::path file = dir.path() / "velmirana-storage.json";
  GetParam().make(file);

  // Loads on a second thread so that a load that blocks can be noticed: a plain open of a FIFO for
  // reading waits until some writer opens it.
  auto loading = std::async(std::launch::async, [&] { return load_storage(file); });
  // The destructor of a future from std::async waits for its thread, so failing without first
  // releasing the loader would hang the test.
  if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    // Release a loader stuck on a FIFO so that the test can end.
    close(open(file.c_str(), O_WRONLY | O_NONBLOCK));
    FAIL() << "loading blocked";
  }
  // get() would rethrow an exception from load_storage, so this also checks that nothing was
  // thrown.
  EXPECT_TRUE(loading.get().empty());

  // One name in the folder means the entry was renamed rather than copied, and that no fresh
  // storage file was created in its place.
  const std::vector<std::string> names = names_in(dir.path());
  ASSERT_EQ(names.size(), 1u);
  if (GetParam().kept_aside) {
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(velmirana-storage\.json\.unreadable-.*)")))
        << names[0];
  } else {
    EXPECT_EQ(names[0], "velmirana-storage.json");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Path, StorageUnreadableTest,
    testing::Values(
        UnreadableCase{"a directory", [](const fs::path& file) { fs::create_directory(file); },
                       true},
        UnreadableCase{"a FIFO", [](const fs::path& file) { mkfifo(file.c_str(), 0600); }, true},
        // Reading /proc/self/mem from its start fails with EIO: a regular file that cannot be read.
        UnreadableCase{"an I O error",
                       [](const fs::path& file) { fs::create_symlink("/proc/self/mem", file); },
                       true}),
    CaseName());

// Set-aside copies carry a time stamp in whole seconds, and these three loads can fall within the
// same second. Each copy still needs its own name, or a later one would replace an earlier one.
TEST(StorageLoadFaultsTest, DamagedLoadsInOneSecondKeepEveryCopy) {
  const TempDir dir;
  const fs::path file = dir.path() / "velmirana-storage.json";
  const std::vector<std::string> contents{"damaged 1", "damaged 2", "damaged 3"};
  for (const std::string& content : contents) {
    write_file(file, content);
    EXPECT_TRUE(load_storage(file).empty());
  }
  std::vector<std::string> kept;
  for (const std::string& name : names_in(dir.path())) kept.push_back(read_file(dir.path() / name));
  // Directory order need not follow the order of writing, so the contents are sorted before the
  // comparison.
  std::ranges::sort(kept);
  EXPECT_EQ(kept, contents);
}

// Leftovers are recognised by the storage file's full name followed by ".tmp-". The file
// "notes.tmp-keep" has the same infix but another stem, so it must survive.
TEST(StorageLoadFaultsTest, LeftoversOfInterruptedSavesAreRemovedAtStart) {
  const TempDir dir;
  const fs::path file = dir.path() / "velmirana-storage.json";
  write_file(file, R"({"a": "1"})");
  write_file(dir.path() / "velmirana-storage.json.tmp-Ab12Cd", R"({"a": )");
  write_file(dir.path() / "velmirana-storage.json.tmp-XyZ987", "");
  write_file(dir.path() / "notes.tmp-keep", "not ours");

  EXPECT_EQ(load_storage(file), (StorageMap{{"a", "1"}}));
  EXPECT_EQ(names_in(dir.path()),
            (std::vector<std::string>{"notes.tmp-keep", "velmirana-storage.json"}));
}

// Runs `body` in a child process with a mount namespace of its own; its text comes back. The
// child ends with kSkipExit when the system does not allow the namespace or the mount.
std::optional<std::string> in_mount_namespace(const std::function<std::string()>& body,
                                              std::string& skip_reason) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) throw std::runtime_error("pipe");
  // The child works on a copy of the parent's memory, so whatever body() changes is lost to the
  // parent; its result travels back as bytes through the pipe.
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    // Making the mounts private, recursively from the root, keeps what the child mounts from
    // spreading to the rest of the system where mounts are shared.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr)) {
      _exit(kSkipExit);
    }
    const std::string text = body();
    [[maybe_unused]] const ssize_t written = write(pipe_ends[1], text.data(), text.size());
    // _exit skips destructors and exit handlers, so the child neither cleans up objects the parent
    // still uses nor flushes the parent's buffered output a second time.
    _exit(0);
  }
  // read() reports the end of the data once no write end is open, so with this copy left open the
  // loop below would never finish.
  close(pipe_ends[1]);
  std::string text;
  char buffer[4096];
  // Drained before waitpid: the full disk case sends more than 64 KiB, which can exceed the pipe's
  // capacity. The child would then block in write() while the parent waited for it to exit.
  for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, got);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kSkipExit) {
    skip_reason =
        "this machine does not allow a private mount namespace (needs root or "
        "CAP_SYS_ADMIN)";
    return std::nullopt;
  }
  // Also covers a child that was ended by a signal, for which there is no exit status to read.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("child failed");
  return text;
}

struct SaveFaultCase {
  std::string name;
  unsigned long mount_flags;
  std::string value;
  std::string failure;
  friend void PrintTo(const SaveFaultCase& c, std::ostream* os) { *os << c.name; }
};

class StorageSaveFaultTest : public testing::TestWithParam<SaveFaultCase> {};

TEST_P(StorageSaveFaultTest, FailedSaveAnswersItsFailureAndTheValueHoldsForTheRun) {
  const TempDir dir;
  std::string skip_reason;
  const auto outcome = in_mount_namespace(
      [&]() -> std::string {
        // A 16 KiB file system: small enough to fill with one value.
        if (mount("tmpfs", dir.path().c_str(), "tmpfs", GetParam().mount_flags, "size=16k") != 0) {
          // Ends the child before it has written any text; the parent sees the exit status and
          // skips the test.
          _exit(kSkipExit);
        }
        const fs::path file = dir.path() / "velmirana-storage.json";
        Storage storage{file};
        const StorageFailure failure = storage.set("volume", GetParam().value);
        // Joins four facts into one text: the failure, the value get() returns, whether the file
        // exists, and the number of names in the folder. The read-only case gives "storage write
        // failed: Read-only file system|0.7|no file|0", where the 0 shows that no temporary file
        // stayed behind.
        return failure.value_or("saved") + "|" + storage.get("volume").value_or("absent") + "|" +
               (fs::exists(file) ? "file" : "no file") + "|" +
               std::to_string(names_in(dir.path()).size());
      },
      skip_reason);
  if (!outcome) GTEST_SKIP() << skip_reason;
  EXPECT_EQ(*outcome, GetParam().failure + "|" + GetParam().value + "|no file|0");
}

// The full disk case mounts with no flags and stores 64 KiB in a 16 KiB file system, so the save
// runs out of space while writing. The read-only case fails whatever the size of its value.
INSTANTIATE_TEST_SUITE_P(
    Disk, StorageSaveFaultTest,
    testing::Values(SaveFaultCase{"read only folder", MS_RDONLY, "0.7",
                                  "storage write failed: Read-only file system"},
                    SaveFaultCase{"full disk", 0, std::string(64 * 1024, 'v'),
                                  "storage write failed: No space left on device"}),
    CaseName());

}  // namespace
