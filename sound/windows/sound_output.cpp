#include "seam/sound_output.h"

#include "sound/windows/media_device.h"
#include "text/language.h"

#include <windows.h>

#include <mmsystem.h>

#include <cstdio>

namespace sound {

namespace {

bool has_sound = false;

} // namespace

bool system_has_sound() {
    return has_sound;
}

// The system's media control needs nothing opened; the game only asks whether there is a
// device to sound on, and says once when there is none (as the page does, in its words).
bool open_audio() {
    has_sound = midiOutGetNumDevs() > 0 || waveOutGetNumDevs() > 0;
    if (!has_sound) {
        std::fprintf(stderr, "lanzette: %s\n", lanzette::_("音を出せないため、音なしで遊びます。"));
        std::fflush(stderr);
    }
    return has_sound;
}

void close_audio() {
    if (!has_sound) return;
    mciSendStringW(L"close all", nullptr, 0, nullptr);
    PlaySoundW(nullptr, nullptr, 0);
    has_sound = false;
}

} // namespace sound
