#include "platform/clock.h"
#include "platform/desktop/ending_signals.h"
#include "platform/window.h"
#include "seam/busy_wait.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

volatile sig_atomic_t handed_on = 0;

// Stands for SDL's handler, which turns the signal into a quit request; like SDL's, it
// changes errno.
void stand_in_for_sdl(int signal) {
    handed_on = signal;
    errno = EIO;
}

bool handled_by(int signal, void (*handler)(int)) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return !(now.sa_flags & SA_SIGINFO) && now.sa_handler == handler;
}

// SIGINT and SIGTERM answered by the stand-in, SIGHUP as the program starts; put back after.
class EndingSignals : public ::testing::Test {
  protected:
    static constexpr int SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

    void SetUp() override {
        for (std::size_t i = 0; i < std::size(SIGNALS); ++i) {
            struct sigaction start {};
            start.sa_handler = SIGNALS[i] == SIGHUP ? SIG_DFL : stand_in_for_sdl;
            sigemptyset(&start.sa_mask);
            sigaction(SIGNALS[i], &start, &saved_[i]);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
            sigaction(SIGNALS[i], &saved_[i], nullptr);
    }

  private:
    struct sigaction saved_[std::size(SIGNALS)]{};
};

} // namespace

TEST_F(EndingSignals, EachIsNotedOnceAndStillReachesSdlAsTheQuitRequestItMakes) {
    platform::notice_ending_signals();
    // SDL makes a quit request of SIGINT and SIGTERM only: a hang-up reaches it as SIGTERM.
    for (auto [signal, reaches_sdl_as] :
         {std::pair{SIGTERM, SIGTERM}, std::pair{SIGINT, SIGINT}, std::pair{SIGHUP, SIGTERM}}) {
        SCOPED_TRACE(strsignal(signal));
        handed_on = 0;
        errno = EINTR;
        std::raise(signal);
        EXPECT_EQ(errno, EINTR) << "the interrupted call's errno changed";
        EXPECT_EQ(handed_on, reaches_sdl_as);
        EXPECT_TRUE(platform::ending_signal_came());
        EXPECT_FALSE(platform::ending_signal_came()) << "noted more than once";
    }
}

TEST_F(EndingSignals, ASignalThatTheProgramWasStartedToIgnoreStaysIgnored) {
    for (int signal : SIGNALS)
        std::signal(signal, SIG_IGN);
    platform::notice_ending_signals();
    for (int signal : SIGNALS) {
        EXPECT_TRUE(handled_by(signal, SIG_IGN)) << strsignal(signal);
        std::raise(signal);
    }
    EXPECT_FALSE(platform::ending_signal_came());
}

// Nothing else comes into it all the while: no pump runs.
TEST_F(EndingSignals, OneThatComesDuringALongBusyPauseEndsTheProgramThereAsACloseRequest) {
    EXPECT_EXIT(
        {
            platform::notice_ending_signals();
            platform::Window window("test", platform::Frame::none, 64 * 15, 32 * 15);
            window.on_close_request = [] { std::_Exit(7); };
            window.show();
            // On another thread, as a signal to the process may land on any of its threads.
            std::thread([] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                std::raise(SIGTERM);
            }).detach();
            platform::wait_until(platform::now_ms() + 60000);
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(7), "");
}
