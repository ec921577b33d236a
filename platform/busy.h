#pragma once

namespace platform {

// Burns CPU time in units of about a nanosecond each. It lives in its own file and works
// on a volatile counter, so the optimiser can never drop a busy pause as dead work.
void spend(int units);

} // namespace platform
