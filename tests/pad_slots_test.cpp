// The Windows front end's pads apart from XInput: from readings of the system's slots to the
// presses and releases of each pad's south button, and when each slot is read again.
#include "platform/windows/pad_slots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::PadSlots;

struct Reading {
    int slot;
    bool pad;
    bool held;
};
constexpr bool PAD = true, NO_PAD = false, DOWN = true, UP = false;

// What each reading changed, "press 0" and "release 1", with "-" for nothing.
std::vector<std::string> changes(const std::vector<Reading>& readings) {
    PadSlots slots;
    std::vector<std::string> out;
    double now = 0;
    for (const Reading& r : readings) {
        now += PadSlots::LOOK_MS;
        switch (slots.read(r.slot, now, r.pad, r.held)) {
        case PadSlots::Change::press:
            out.push_back("press " + std::to_string(r.slot));
            break;
        case PadSlots::Change::release:
            out.push_back("release " + std::to_string(r.slot));
            break;
        case PadSlots::Change::none:
            out.push_back("-");
            break;
        }
    }
    return out;
}

TEST(PadSlots, TheSouthButtonPressesWhenItGoesDownAndReleasesWhenItComesUpOrThePadGoes) {
    struct Case {
        const char* name;
        std::vector<Reading> readings;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"down, held, up",
         {{0, PAD, UP}, {0, PAD, DOWN}, {0, PAD, DOWN}, {0, PAD, UP}, {0, PAD, UP}},
         {"-", "press 0", "-", "release 0", "-"}},
        {"pulled out while held, back with it held: no press until it goes down again",
         {{2, PAD, UP},
          {2, PAD, DOWN},
          {2, NO_PAD, UP},
          {2, PAD, DOWN},
          {2, PAD, UP},
          {2, PAD, DOWN}},
         {"-", "press 2", "release 2", "-", "-", "press 2"}},
        {"held when first found: a press only after it came up",
         {{1, PAD, DOWN}, {1, PAD, DOWN}, {1, PAD, UP}, {1, PAD, DOWN}},
         {"-", "-", "-", "press 1"}},
        {"found held after empty readings: still no press",
         {{3, NO_PAD, UP}, {3, NO_PAD, UP}, {3, PAD, DOWN}, {3, PAD, UP}},
         {"-", "-", "-", "-"}},
        {"pulled out and back while not held, or never there",
         {{0, NO_PAD, UP}, {0, PAD, UP}, {0, NO_PAD, UP}, {0, PAD, UP}, {0, PAD, DOWN}},
         {"-", "-", "-", "-", "press 0"}},
        {"an empty slot's held button is nothing",
         {{1, PAD, UP}, {1, NO_PAD, DOWN}, {1, PAD, UP}},
         {"-", "-", "-"}},
        {"two pads, each its own press and release",
         {{0, PAD, UP},
          {3, PAD, UP},
          {0, PAD, DOWN},
          {3, PAD, DOWN},
          {0, PAD, UP},
          {3, NO_PAD, UP}},
         {"-", "-", "press 0", "press 3", "release 0", "release 3"}},
        {"one pad's button leaves another's alone",
         {{1, PAD, UP}, {2, PAD, UP}, {1, PAD, DOWN}, {2, PAD, DOWN}, {2, PAD, UP}, {1, PAD, DOWN}},
         {"-", "-", "press 1", "press 2", "release 2", "-"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(changes(c.readings), c.expected) << c.name;
}

TEST(PadSlots, ASlotWithAPadIsReadOftenAndAnEmptyOneSeldom) {
    PadSlots slots;
    for (int slot = 0; slot < PadSlots::SLOTS; ++slot)
        EXPECT_TRUE(slots.due(slot, 0)) << "never read: " << slot;
    EXPECT_EQ(slots.next_pad_due(), -1);

    const double t = 1000;
    slots.read(0, t, NO_PAD, UP);
    slots.read(1, t, PAD, UP);
    slots.read(2, t + 3, PAD, DOWN);
    EXPECT_FALSE(slots.due(0, t + PadSlots::LOOK_MS - 1));
    EXPECT_TRUE(slots.due(0, t + PadSlots::LOOK_MS));
    EXPECT_FALSE(slots.due(1, t + PadSlots::READ_MS - 1));
    EXPECT_TRUE(slots.due(1, t + PadSlots::READ_MS));
    EXPECT_FALSE(slots.due(2, t + PadSlots::READ_MS));
    EXPECT_TRUE(slots.due(2, t + 3 + PadSlots::READ_MS));
    EXPECT_TRUE(slots.due(3, t)) << "never read";
    // The wait before the next reading is the earliest pad's; an empty slot does not count.
    EXPECT_EQ(slots.next_pad_due(), t + PadSlots::READ_MS);

    // Pulled out: from then on its slot is read seldom, and the wait is the other pad's.
    slots.read(1, t + 8, NO_PAD, UP);
    EXPECT_FALSE(slots.due(1, t + 8 + PadSlots::READ_MS));
    EXPECT_EQ(slots.next_pad_due(), t + 3 + PadSlots::READ_MS);
    slots.read(2, t + 11, NO_PAD, UP);
    EXPECT_EQ(slots.next_pad_due(), -1);
    EXPECT_LT(PadSlots::READ_MS * 100, PadSlots::LOOK_MS);
}

TEST(PadSlots, TheEmptySlotsTakeTurns) {
    PadSlots slots;
    const double t = 5000, turn = PadSlots::LOOK_MS / PadSlots::SLOTS;
    for (int slot = 0; slot < PadSlots::SLOTS; ++slot)
        slots.read(slot, t, NO_PAD, UP);
    // Each slot is due after LOOK_MS, but once one of them is read, the others wait a turn.
    // Slot 2 finds a pad at its turn, and is read often from then on.
    double now = t + PadSlots::LOOK_MS;
    std::vector<int> order;
    for (; order.size() < PadSlots::SLOTS && now < t + 3 * PadSlots::LOOK_MS; now += 1) {
        for (int slot = 0; slot < PadSlots::SLOTS; ++slot) {
            if (!slots.due(slot, now)) continue;
            if (slot != 2 || std::find(order.begin(), order.end(), 2) == order.end()) {
                EXPECT_EQ(now, t + PadSlots::LOOK_MS + turn * order.size()) << slot;
                order.push_back(slot);
            }
            slots.read(slot, now, slot == 2 ? PAD : NO_PAD, UP);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    // A pad's slot is read without waiting for a turn, and the empty ones wait on.
    EXPECT_TRUE(slots.due(2, now + PadSlots::READ_MS));
    EXPECT_FALSE(slots.due(0, t + 2 * PadSlots::LOOK_MS - 1));
    EXPECT_TRUE(slots.due(0, t + 2 * PadSlots::LOOK_MS));
    EXPECT_FALSE(slots.due(1, t + 2 * PadSlots::LOOK_MS)) << "slot 0's turn first";
}

} // namespace
