// Qt's fatal messages shown to the listener before Qt ends the program.
#pragma once

namespace platform {

// Qt ends the program on a fatal message (the engine's resources not found, for example) after
// writing it to the error stream only, which a program started from a menu on Windows does not
// have. From this call on, such a message is also shown (show_fatal_notice) before Qt's own
// handler goes on as before. Call first thing, before Qt is set up.
void show_qt_fatal_messages();

}  // namespace platform
