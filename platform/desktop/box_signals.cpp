#include "platform/desktop/box_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

namespace platform {

namespace {

constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

// While a box is up, the fork handlers below run in the box's process and in ours.
std::atomic<bool> box_up{false};
pid_t program_id = 0;
int box_id_pipe[2] = {-1, -1}; // the box's process writes its id, we read it
std::atomic<pid_t> box_process{0};
std::atomic<int> caught{0};

void take_box_down() {
    if (const pid_t box = box_process; box > 0) kill(box, SIGKILL);
}

void on_ending_signal(int signal) {
    // The box may be gone already, and a failed kill must not change the errno of the
    // call that the signal interrupted.
    const int interrupted_errno = errno;
    caught = signal;
    take_box_down();
    errno = interrupted_errno;
}

// In the box's process, right after the fork; only calls that are safe there.
void in_box_process() {
    if (!box_up) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have ended before the line above took effect.
    if (getppid() != program_id) _exit(1);
    for (int signal : ENDING_SIGNALS) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        if (now.sa_handler == on_ending_signal) {
            now.sa_handler = SIG_DFL;
            sigaction(signal, &now, nullptr);
        }
    }
    const pid_t me = getpid();
    while (write(box_id_pipe[1], &me, sizeof me) < 0 && errno == EINTR) {
    }
}

// In our process, right after the fork: a signal that came before the box's process was
// there must still take it down.
void in_program() {
    if (!box_up) return;
    pid_t box = 0;
    while (read(box_id_pipe[0], &box, sizeof box) < 0 && errno == EINTR) {
    }
    box_process = box;
    if (caught) take_box_down();
}

} // namespace

int show_until_signalled(const std::function<void()>& show) {
    static std::once_flag fork_handlers;
    std::call_once(fork_handlers, [] { pthread_atfork(nullptr, in_program, in_box_process); });
    if (pipe2(box_id_pipe, O_CLOEXEC) != 0) {
        show();
        return 0;
    }
    program_id = getpid();
    caught = 0;
    box_process = 0;
    struct sigaction ours {};
    ours.sa_handler = on_ending_signal;
    ours.sa_flags = SA_RESTART;
    sigemptyset(&ours.sa_mask);
    struct sigaction before[std::size(ENDING_SIGNALS)]{};
    for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i) {
        sigaction(ENDING_SIGNALS[i], nullptr, &before[i]);
        // A signal that the program was started to ignore stays ignored.
        if (before[i].sa_handler != SIG_IGN) sigaction(ENDING_SIGNALS[i], &ours, nullptr);
    }
    box_up = true;
    if (!caught) show();
    box_up = false;
    box_process = 0;
    for (std::size_t i = 0; i < std::size(ENDING_SIGNALS); ++i)
        sigaction(ENDING_SIGNALS[i], &before[i], nullptr);
    close(box_id_pipe[0]);
    close(box_id_pipe[1]);
    box_id_pipe[0] = box_id_pipe[1] = -1;
    return caught;
}

} // namespace platform
