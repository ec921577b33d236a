#pragma once

#include <array>

namespace platform {

// The pads in the system's four slots, as reading them now and then finds them: the south
// button's going down and coming up from one reading to the next, and when to read each slot.
// Standard C++, apart from the system that reads them.
class PadSlots {
  public:
    static constexpr int SLOTS = 4;
    // A slot with a pad is read at most this often: each of its readings costs little.
    static constexpr double READ_MS = 8;
    // An empty slot is read this seldom, and the empty slots in turn, a quarter of it apart:
    // the system advises against reading them often, each reading of one is slow.
    static constexpr double LOOK_MS = 2000;

    enum class Change { none, press, release };

    // Whether the slot is due to be read at now (ms, the game's clock). Each slot is due at
    // once, before its first reading.
    bool due(int slot, double now) const;
    // What the slot's reading at now found: a pad with its button held or not, or none. A
    // button already held when its pad is first found is no press; a pad gone while its
    // button is held is the release.
    Change read(int slot, double now, bool pad, bool held);
    // When the next slot with a pad is due, for a wait that must not sleep past it; -1
    // without pads.
    double next_pad_due() const;

  private:
    struct Slot {
        bool read = false; // read at least once
        bool pad = false;
        bool held = false;    // as the last reading found the button
        bool pressed = false; // a press went out, and its release not yet
        double last = 0;
    };
    std::array<Slot, SLOTS> slots_{};
    double last_look_ = 0; // when an empty slot was last read
};

} // namespace platform
