#include "platform/desktop/box_signals.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LANZETTE_UNDER_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define LANZETTE_UNDER_TSAN 1
#endif

namespace {

using namespace std::chrono_literals;

// Stands for SDL's box: a process forked to draw it, which stays until it is closed, and a
// parent that waits for it through interruptions. Unless a test closes it sooner, the
// player closes it after 5 s, so that a box that something failed to take down shows as a
// failure, not a test that hangs.
struct ForkedBox {
    int closes_after_ms = 5000;
    int tell_fd = -1; // where the box's process id goes, when given
    std::atomic<pid_t> process{0};
    int status = 0;

    void operator()() {
        const pid_t box = fork();
        if (box == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(closes_after_ms));
            _exit(0);
        }
        process = box;
        if (tell_fd >= 0 && write(tell_fd, &box, sizeof box) != sizeof box) return;
#if LANZETTE_UNDER_TSAN
        // ThreadSanitizer runs a handler only when the thread leaves the call that the
        // signal came in, and a waitpid that the signal restarts is not left until the box
        // closes: under it, the box waits in short steps that a signal can come between.
        while (waitpid(box, &status, WNOHANG) == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
#else
        while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
        }
#endif
    }
};

void stand_by(int) {}

// Each ending signal answered by a handler of the test's, as SDL's would, and put back after.
class BoxSignals : public ::testing::Test {
  protected:
    static constexpr int SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

    void SetUp() override {
        struct sigaction test_handler {};
        test_handler.sa_handler = stand_by;
        sigemptyset(&test_handler.sa_mask);
        for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
            sigaction(SIGNALS[i], &test_handler, &saved_[i]);
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
            sigaction(SIGNALS[i], &saved_[i], nullptr);
    }

    static bool handled_by_the_test(int signal) {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        return now.sa_handler == stand_by;
    }

    // Sends a signal to a process once it is known, after a moment.
    static std::thread send_later(int signal, const std::atomic<pid_t>& to) {
        return std::thread([signal, &to] {
            std::this_thread::sleep_for(100ms);
            while (to == 0)
                std::this_thread::sleep_for(1ms);
            kill(to, signal);
        });
    }

  private:
    struct sigaction saved_[std::size(SIGNALS)]{};
};

} // namespace

TEST_F(BoxSignals, AnEndingSignalTakesTheBoxDownAtOnceAndTheHandlersComeBack) {
    for (int signal : SIGNALS) {
        SCOPED_TRACE(strsignal(signal));
        ForkedBox box;
        const std::atomic<pid_t> program{getpid()};
        std::thread sender = send_later(signal, program);
        const auto start = std::chrono::steady_clock::now();
        const int caught = platform::show_until_signalled(std::ref(box));
        sender.join();
        EXPECT_EQ(caught, signal);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
        EXPECT_TRUE(WIFSIGNALED(box.status)) << "the box's process was not ended";
        for (int s : SIGNALS)
            EXPECT_TRUE(handled_by_the_test(s)) << strsignal(s) << " was not handed back";
    }
}

TEST_F(BoxSignals, ASignalThatComesBeforeTheBoxProcessStillTakesItDown) {
    ForkedBox box;
    const int caught = platform::show_until_signalled([&box] {
        raise(SIGTERM);
        box();
    });
    EXPECT_EQ(caught, SIGTERM);
    EXPECT_TRUE(WIFSIGNALED(box.status));
}

// The player closed the box, and the signal comes before the wait has ended: the box's
// process is gone, so taking it down fails, and that must not reach the interrupted code.
TEST_F(BoxSignals, ASignalAfterTheBoxClosedLeavesErrnoAsItWas) {
    ForkedBox box;
    box.closes_after_ms = 0;
    int errno_after = 0;
    const int caught = platform::show_until_signalled([&] {
        box();
        errno = EINTR;
        raise(SIGHUP);
        errno_after = errno;
    });
    EXPECT_EQ(caught, SIGHUP);
    EXPECT_EQ(errno_after, EINTR);
}

TEST_F(BoxSignals, ABoxClosedByThePlayerEndsTheWaitWithNoSignal) {
    ForkedBox box;
    box.closes_after_ms = 200;
    EXPECT_EQ(platform::show_until_signalled(std::ref(box)), 0);
    EXPECT_TRUE(WIFEXITED(box.status) && WEXITSTATUS(box.status) == 0);
}

TEST_F(BoxSignals, ASignalThatTheProgramIgnoresStaysIgnored) {
    signal(SIGHUP, SIG_IGN);
    ForkedBox box;
    box.closes_after_ms = 500;
    const std::atomic<pid_t> program{getpid()};
    std::thread sender = send_later(SIGHUP, program);
    EXPECT_EQ(platform::show_until_signalled(std::ref(box)), 0);
    sender.join();
    EXPECT_TRUE(WIFEXITED(box.status)) << "SIGHUP took the box down";
}

// SDL's box process takes over the program's handlers, which only queue a quit request: a
// SIGTERM for it would be lost.
TEST_F(BoxSignals, TheBoxProcessEndsOnSigtermAsAnyProgramDoes) {
    ForkedBox box;
    std::thread sender = send_later(SIGTERM, box.process);
    EXPECT_EQ(platform::show_until_signalled(std::ref(box)), 0);
    sender.join();
    EXPECT_TRUE(WIFSIGNALED(box.status) && WTERMSIG(box.status) == SIGTERM);
}

// Killed outright, the program cannot take its box down: the box's process must go by itself.
TEST_F(BoxSignals, TheBoxProcessDiesWithTheProgram) {
    // Orphans come to this test, which can then wait for them.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int ids[2];
    ASSERT_EQ(pipe(ids), 0);
    const pid_t program = fork();
    if (program == 0) {
        ForkedBox box;
        box.tell_fd = ids[1];
        platform::show_until_signalled(std::ref(box));
        _exit(0);
    }
    close(ids[1]);
    pid_t box = 0;
    ASSERT_EQ(read(ids[0], &box, sizeof box), static_cast<ssize_t>(sizeof box));
    close(ids[0]);
    kill(program, SIGKILL);
    int status = 0;
    waitpid(program, &status, 0);
    pid_t gone = 0;
    for (int i = 0; i < 300 && gone == 0; ++i) {
        gone = waitpid(box, &status, WNOHANG);
        if (gone == 0) std::this_thread::sleep_for(10ms);
    }
    if (gone == 0) {
        kill(box, SIGKILL);
        waitpid(box, nullptr, 0);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_EQ(gone, box) << "the box's process outlived the program";
    EXPECT_TRUE(WIFSIGNALED(status));
}
