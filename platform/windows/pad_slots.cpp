#include "platform/windows/pad_slots.h"

namespace platform {

bool PadSlots::due(int slot, double now) const {
    const Slot& s = slots_[slot];
    if (!s.read) return true;
    if (s.pad) return now - s.last >= READ_MS;
    // The empty slots take turns, so that no pump reads them all at once.
    return now - s.last >= LOOK_MS && now - last_look_ >= LOOK_MS / SLOTS;
}

PadSlots::Change PadSlots::read(int slot, double now, bool pad, bool held) {
    Slot& s = slots_[slot];
    held = pad && held;
    // A pad newly found with its button held has not pressed it here.
    const bool went_down = held && s.pad && !s.held;
    if (!s.pad) last_look_ = now;
    s.read = true;
    s.pad = pad;
    s.held = held;
    s.last = now;
    if (went_down && !s.pressed) {
        s.pressed = true;
        return Change::press;
    }
    if (!held && s.pressed) {
        s.pressed = false;
        return Change::release;
    }
    return Change::none;
}

double PadSlots::next_pad_due() const {
    double next = -1;
    for (const Slot& s : slots_)
        if (s.pad && (next < 0 || s.last + READ_MS < next)) next = s.last + READ_MS;
    return next;
}

} // namespace platform
