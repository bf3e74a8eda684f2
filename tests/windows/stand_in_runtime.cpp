#include "stand_in_runtime.h"

int stand_in_runtime_answer() { return 42; }
