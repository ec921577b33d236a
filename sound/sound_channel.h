#pragma once

#include <cstdint>
#include <string>

namespace lanzette {

enum SoundMode : int16_t {
    SND_OPEN_PLAY = 0,
    SND_STOP = 1,
    SND_POLL = 2,
    SND_WAV_ASYNC = 3,
    SND_WAV_SYNC = 4,
};

// The one sound channel: music and effects alike, one piece at a time, on alias "bgm".
void sound_ctl(int16_t mode, const std::string& name);

// Lets the device get ready in the background for every name of the sound-name table,
// so that no piece waits for it.
void prepare_sound_channel();
// Pumps events until the device is ready.
void finish_preparing_sound_channel();

// Pumps events, at least once, until the current piece has ended. Bounded by the piece's
// own length plus a second (ten seconds when unknown) from the start of the wait, so a
// device that never reports the end cannot hang the game.
void wait_for_piece_end();

} // namespace lanzette
