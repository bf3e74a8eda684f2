/*
 * Converts the UTF-8 message to UTF-16 and shows it in a message box captioned with the
 * executable's file name, waiting until it is dismissed.
 */
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/framework/fatal_notice.h"

namespace platform {

namespace {

std::wstring widen(std::string_view text) {
  // This first call only measures. With an explicit length no terminator is counted, and empty
  // text gives 0, which skips the second call.
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
  return wide;
}

// The program's own name, as the listener knows it from its file.
std::wstring program_name() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
  // Cuts the unused padding; a failed call returns 0 and leaves the caption empty.
  path.resize(length);
  return std::filesystem::path(path).stem().wstring();
}

}  // namespace

void show_fatal_notice(std::string_view message) {
  const std::wstring text = widen(message);
  const std::wstring caption = program_name();
  MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace platform
