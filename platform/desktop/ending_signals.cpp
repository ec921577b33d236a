#include "platform/desktop/ending_signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>

namespace platform {

std::atomic<bool> ending_signal{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

namespace {

// SDL's, which ours hand each signal on to.
struct sigaction sdl_interrupt {};
struct sigaction sdl_terminate {};

void hand_on(const struct sigaction& to, int signal, siginfo_t* info, void* context) {
    if (to.sa_flags & SA_SIGINFO)
        to.sa_sigaction(signal, info, context);
    else
        to.sa_handler(signal);
}

void on_ending_signal(int signal, siginfo_t* info, void* context) {
    const int interrupted_errno = errno;
    ending_signal = true;
    hand_on(signal == SIGINT ? sdl_interrupt : sdl_terminate, signal, info, context);
    errno = interrupted_errno;
}

bool is_handler(const struct sigaction& action) {
    return (action.sa_flags & SA_SIGINFO) ||
           (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
}

// Ours goes in front of SDL's, with its flags and mask, so that a call that a signal
// interrupts goes on or fails as it did under SDL's alone.
void go_in_front(int signal, struct sigaction& sdl) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    if (!is_handler(now) || ((now.sa_flags & SA_SIGINFO) && now.sa_sigaction == on_ending_signal))
        return;
    sdl = now;
    struct sigaction ours = now;
    ours.sa_flags |= SA_SIGINFO;
    ours.sa_sigaction = on_ending_signal;
    sigaction(signal, &ours, nullptr);
}

} // namespace

void notice_ending_signals() {
    go_in_front(SIGINT, sdl_interrupt);
    go_in_front(SIGTERM, sdl_terminate);
    struct sigaction hang_up {};
    sigaction(SIGHUP, nullptr, &hang_up);
    if (hang_up.sa_handler == SIG_IGN) return;
    hang_up = {};
    hang_up.sa_handler = [](int) { std::raise(SIGTERM); };
    hang_up.sa_flags = SA_RESTART;
    sigemptyset(&hang_up.sa_mask);
    sigaction(SIGHUP, &hang_up, nullptr);
}

} // namespace platform
