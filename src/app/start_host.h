// The host's start-up: assembling the application, the start-up step, and the handler of a
// second start of the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/framework/app.h"

// Builds and runs the application; answers the exit status. The command-line arguments go to
// Qt, except "--quit" (platform::kQuitArgument): the program reads no other option of its own
// ("--hidden" from the login entry included).
int start_host(int& argc, char** argv);

// Loads the key-value store, builds the tray, makes closing the main window hide it.
std::optional<std::string> startup_step(platform::App& app);

// A second start of the program: the main window is shown and focused; nothing else. A start
// with "--quit" ends the program instead.
void on_second_instance(platform::App& app, const std::vector<std::string>& args,
                        const std::string& cwd);
