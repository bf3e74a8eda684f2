// The stand-in player's channel for --quit: a named event that the running copy and its helper
// wait on (the player's own channel is a pipe).
#pragma once

#include <windows.h>

inline constexpr const wchar_t* kStandInQuitEvent = L"Local\\velmirana-stand-in-quit";

// Waits until a copy started with --quit sets the event, then `linger_ms` more. Never longer than
// five minutes, so a broken check leaves nothing running.
inline int stand_in_wait_for_quit(DWORD linger_ms) {
  constexpr DWORD kLongestRunMs = 5 * 60 * 1000;
  HANDLE quit = CreateEventW(nullptr, TRUE, FALSE, kStandInQuitEvent);
  if (quit == nullptr) return 1;
  WaitForSingleObject(quit, kLongestRunMs);
  Sleep(linger_ms);
  CloseHandle(quit);
  return 0;
}
