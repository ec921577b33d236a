#pragma once

#include <string>
#include <vector>

namespace platform {

// What the Windows program asks of the system before anything else: to count the clock in
// single milliseconds for the event waits. That it draws at the screen's own pixels (the
// game scales its picture by whole numbers itself) its manifest says (windows/lanzette.rc).
void prepare_process();

// The arguments after the program's name, in UTF-8 whatever the system's code page.
std::vector<std::string> command_line_arguments();

} // namespace platform
