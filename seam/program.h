#pragma once

#include <string>

namespace platform {

// The running program, as each front end's system has it.

// The folder that holds the running program, as the system gives it: ending in "/".
std::string program_folder();

// True if another instance of the game runs. Otherwise this instance takes the lock,
// which the system releases when the process ends, however it ends; no process forked
// from this one holds it.
bool another_instance_running();

// A modal message box with one OK button, readable in any locale; returns when the
// player closes it, or when SIGTERM, SIGINT or SIGHUP asks the program to end, which
// takes the box down. The text also goes to standard error.
void show_message_box(const std::string& caption, const std::string& text);

// Ends the program at once: windows and audio go, no further event runs.
[[noreturn]] void end_program(int status);

// Work to do just before the program ends (closing the audio device, say).
void at_program_end(void (*cleanup)());

// Runs that work, the last registered first; each front end's end_program calls it.
void run_program_end_cleanups();

} // namespace platform
