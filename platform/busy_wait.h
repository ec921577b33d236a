#pragma once

namespace platform {

// How a front end spends the units of a busy pause (busy.h), in real time. Each front end
// has its own.
void wait_out(int units);

} // namespace platform
