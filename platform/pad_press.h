#pragma once

namespace platform {

// A pad's south button (A, Cross) is a mouse button pressed in the middle of the game's
// picture, as Space is, so every rule for presses holds for it; each pad is a press source
// of its own. Every front end that reads pads says so here.
void press_pad(int pad);
// Its button came up, or the pad was pulled out, which sends no release.
void release_pad(int pad);

} // namespace platform
