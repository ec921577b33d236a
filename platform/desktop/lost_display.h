#pragma once

namespace platform {

// From now on a broken connection to the X display ends the program with status 1 and one
// line on standard error, on whichever thread notices it first.
void end_on_lost_display();

} // namespace platform
