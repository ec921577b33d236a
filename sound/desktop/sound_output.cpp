#include "sound/desktop/sound_output.h"

#include "sound/mute.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

namespace sound {

namespace {

bool is_open = false;

} // namespace

bool open_audio() {
    if (is_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_Log("No sound: %s", SDL_GetError());
        return false;
    }
    // No format changes allowed: SDL converts for the card, and the synthesizer's
    // output needs no conversion of its own.
    if (Mix_OpenAudioDevice(OUTPUT_RATE, AUDIO_S16SYS, OUTPUT_CHANNELS, OUTPUT_BUFFER_FRAMES,
                            nullptr, 0) != 0) {
        SDL_Log("No sound: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_ReserveChannels(WAVE_PLAYER_CHANNEL + 1);
    Mix_SetPostMix(apply_mute, nullptr);
    // A program that returns from main stops the sound thread before its globals go; the
    // game itself closes the device in end_program.
    static bool registered = std::atexit(close_audio) == 0;
    (void)registered;
    is_open = true;
    return true;
}

void close_audio() {
    if (!is_open) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    is_open = false;
}

bool audio_is_open() {
    return is_open;
}

} // namespace sound
