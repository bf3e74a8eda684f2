// The host's start-up: assembling the application, the start-up step, and the handler of a
// second start of the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/app.h"

// Builds and runs the application; answers the exit status. The command-line arguments go to
// Qt only: the program reads no option of its own ("--hidden" from the login entry included).
int start_host(int& argc, char** argv);

// Loads the key-value store, builds the tray, makes closing the main window hide it.
std::optional<std::string> startup_step(platform::App& app);

// A second start of the program: the main window is shown and focused; nothing else.
void on_second_instance(platform::App& app, const std::vector<std::string>& args,
                        const std::string& cwd);
