// Stands in for the engine's helper process (QtWebEngineProcess.exe) beside the stand-in player:
// it ends a moment after the player does, as the engine's helpers do, holding its file till then.
#include "stand_in_quit.h"

int main() {
  // Long enough for an installer that waits only for the player to find this file in use.
  constexpr DWORD kLingerMs = 20000;
  return stand_in_wait_for_quit(kLingerMs);
}
