/*
 * Replaces a file by writing a temporary one beside it, syncing and closing that, and renaming it
 * over the target. The rename runs only when the earlier steps succeeded, so the target never
 * names half-written data. The directory is synced last, once the new name is in place.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files/atomic_file.h"

namespace platform {

namespace {

bool write_all(int fd, std::string_view content) {
  while (!content.empty()) {
    // write() may take only part: if 4 of 10 bytes go out, the loop continues with the other 6.
    const ssize_t written = write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

bool sync(int fd) {
  int result;
  do {
    result = fsync(fd);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

// Makes the rename itself durable; without it a power cut could bring back the old file.
void sync_directory(const std::filesystem::path& dir) {
  // A bare file name has an empty parent, which means the current directory. Failures here are
  // ignored, as the replacement has already happened.
  const int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  sync(fd);
  close(fd);
}

}  // namespace

std::optional<std::string> replace_file(const std::filesystem::path& file,
                                        std::string_view content) {
  // The same directory keeps the rename within one file system. mkostemp overwrites the X's in
  // place, so this string then holds the real name.
  std::string temporary = file.string() + std::string(kTemporarySuffix) + "XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  const bool written = write_all(fd, content) && sync(fd);
  // errno is saved after each step because later calls, unlink included, may change it; the first
  // step that failed is the one reported.
  const int write_error = errno;
  // close() is not retried on EINTR: Linux releases the descriptor either way.
  const bool closed = close(fd) == 0;
  const int close_error = errno;
  const bool renamed = written && closed && std::rename(temporary.c_str(), file.c_str()) == 0;
  const int rename_error = errno;
  if (!renamed) {
    unlink(temporary.c_str());
    return std::strerror(!written ? write_error : !closed ? close_error : rename_error);
  }
  sync_directory(file.parent_path());
  return std::nullopt;
}

}  // namespace platform
