// Windows: the C runtime's rename() refuses to replace an existing file, so the temporary file is
// moved over the old one with MoveFileExW, which replaces it in one step on NTFS.
#define NOMINMAX  // std::numeric_limits<>::max, not the macro
#include <windows.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <system_error>

#include "platform/files/atomic_file.h"

namespace platform {

namespace {

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  bool close() {
    if (!valid()) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

// "<file>.tmp-" and six letters or digits, the same shape as the POSIX side's mkostemp names.
std::filesystem::path temporary_name(const std::filesystem::path& file) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::string suffix(kTemporarySuffix);
  for (int i = 0; i < 6; ++i) suffix += kAlphabet[pick(random)];
  std::filesystem::path temporary = file;
  temporary += suffix;
  return temporary;
}

// A new file that no one else has opened; CREATE_NEW fails rather than reuse a name in use.
HANDLE create_new(std::filesystem::path& temporary, const std::filesystem::path& file) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    temporary = temporary_name(file);
    const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

bool write_all(HANDLE handle, std::string_view content) {
  while (!content.empty()) {
    const DWORD chunk =
        static_cast<DWORD>(std::min<size_t>(content.size(), std::numeric_limits<DWORD>::max()));
    DWORD written = 0;
    if (!WriteFile(handle, content.data(), chunk, &written, nullptr)) return false;
    content.remove_prefix(written);
  }
  return true;
}

// A virus scanner or the search indexer may hold the old file open for a moment without
// allowing it to be replaced; a few short retries ride that out.
bool move_over(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    const DWORD error = GetLastError();
    if (attempt == 4 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) {
      return false;
    }
    Sleep(20);
  }
}

std::string last_error_text() {
  return std::system_category().message(static_cast<int>(GetLastError()));
}

}  // namespace

std::optional<std::string> replace_file(const std::filesystem::path& file,
                                        std::string_view content) {
  std::filesystem::path temporary;
  Handle handle(create_new(temporary, file));
  if (!handle.valid()) return last_error_text();
  // FlushFileBuffers is fsync's counterpart; with MOVEFILE_WRITE_THROUGH the move has reached
  // the disk when it returns, which stands in for the POSIX side's directory fsync.
  const bool written = write_all(handle.get(), content) && FlushFileBuffers(handle.get()) != 0;
  std::string failure = written ? std::string() : last_error_text();
  const bool closed = handle.close();
  if (failure.empty() && !closed) failure = last_error_text();
  if (failure.empty() && !move_over(temporary, file)) failure = last_error_text();
  if (failure.empty()) return std::nullopt;
  DeleteFileW(temporary.c_str());
  return failure;
}

}  // namespace platform
