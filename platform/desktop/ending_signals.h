#pragma once

#include <atomic>

namespace platform {

// SIGINT and SIGTERM ask the program to end, and SIGHUP asks for the same: SDL turns the
// first two into a quit request for the next pump of events. Busy pauses pump none, so a
// note is kept besides, for them to read. Call once SDL has set its handlers; a signal
// that the program was started to ignore stays ignored.
void notice_ending_signals();

// Set by the handlers; read through ending_signal_came.
extern std::atomic<bool> ending_signal;

// True once after such a signal came. Busy loops ask often: the first read costs next to
// nothing.
inline bool ending_signal_came() {
    return ending_signal.load(std::memory_order_relaxed) && ending_signal.exchange(false);
}

} // namespace platform
