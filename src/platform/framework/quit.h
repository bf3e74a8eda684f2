// Every way the program ends says which in its log, so that an end nobody asked for stands out.
#pragma once

#include "platform/framework/app.h"

enum class QuitCause { Tray, Shortcut, Mpris, SecondStart };

// Writes "[Host] Quit: <cause>" and ends the event loop with status 0.
void quit_player(platform::App& app, QuitCause cause);

// The line for an end that never ran the event loop (a start handed to the running copy).
void log_quit(const char* cause);
