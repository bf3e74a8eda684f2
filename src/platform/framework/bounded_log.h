// Every line the program logs through Qt, its own and the engine's console messages alike, is cut
// to a bounded length before it reaches the error output: a console message quotes whatever the
// page gave the engine (a picture address of megabytes, say), once per song.
#pragma once

#include <QString>

namespace platform {

inline constexpr qsizetype kMaxLogLineChars = 2000;

// The message as logged: whole up to kMaxLogLineChars, else its start (never half a surrogate
// pair) and how much was left out.
QString bounded_log_line(const QString& message);

// Puts the bound in front of the message handler installed so far; once, before anything logs.
void bound_log_lines();

}  // namespace platform
