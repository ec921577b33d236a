// Busy pauses in real time, on the desktop's clock. Only lower bounds are checked: a loaded
// machine can make a pause longer, never shorter than its units stand for.
#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/event_pump.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A pause as the game's loops make one: many short calls.
double pause_ms(int calls, int units) {
    const double start = platform::now_ms();
    for (int i = 0; i < calls; ++i)
        platform::spend(units);
    return platform::now_ms() - start;
}

} // namespace

TEST(BusyPauses, LastTheTimeTheirUnitsStandForHoweverFastTheMachineCounts) {
    struct Case {
        int calls, units;
    } cases[] = {{1000000, 55}, {200000, 115}, {20000, 750}, {1, 50000000}};
    for (const Case& c : cases) {
        const double wanted = c.calls * double(c.units) * platform::BUSY_UNIT_MS;
        // Less than a piece of it may be left owed to the next pause.
        EXPECT_GE(pause_ms(c.calls, c.units), wanted - 0.1) << c.calls << " x " << c.units;
    }
}

TEST(BusyPauses, OneAfterAWaitForInputStartsAfresh) {
    pause_ms(1000, 25000);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    platform::end_busy_pause();
    // Going on from where the last pause ended would take the millisecond slept from it.
    EXPECT_GE(pause_ms(10000, 2500), 10 - 0.1);
}

TEST(BusyPauses, AnEventPumpLastsItsUnitsAtTheLeast) {
    const double start = platform::now_ms();
    for (int i = 0; i < 1000; ++i)
        platform::pump_events();
    EXPECT_GE(platform::now_ms() - start,
              1000 * platform::PUMP_UNITS * platform::BUSY_UNIT_MS - 0.1);
}
