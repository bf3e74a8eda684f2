// Stands in for the player in the installer check: a Windows program that imports a DLL of its
// own, so the installed program only starts when the installer brought that DLL along.
#include "stand_in_runtime.h"

int main() { return stand_in_runtime_answer() == 42 ? 0 : 1; }
