#pragma once

#include <SDL.h>
#include <fluidsynth.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <string>

#include "sound/midi_presets.h"

namespace sound {

// The one synthesizer of the run, its soundfont loaded once, mixed into the sound output
// in the mixer's place for music. It plays one MIDI file at a time, each on a fresh player.
class MidiSynth {
  public:
    // Loads the soundfont with the samples of the given presets in memory; nothing when it
    // cannot be loaded.
    static std::unique_ptr<MidiSynth> create(const std::string& soundfont,
                                             const std::set<Preset>& presets);
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // Plays the file from its first event.
    bool start(std::span<const std::uint8_t> file);
    // Holds the player where it is and cuts every sound at once.
    void pause();
    void resume();
    // Drops the player and lets its notes ring out, so that a piece starting over
    // does not click.
    void rewind();
    // Drops the player, silences everything and restores the defaults for the next piece.
    void reset();
    // Whether the player runs and has not yet played the file's event at last_tick.
    bool before(int last_tick) const;

  private:
    MidiSynth(fluid_settings_t* settings, fluid_synth_t* synth);
    static void SDLCALL render(void* self, Uint8* stream, int length);
    void drop_player();

    // The audio thread renders while the game gives commands; the player must not change
    // under a render.
    mutable std::mutex mutex_;
    fluid_settings_t* settings_;
    fluid_synth_t* synth_;
    fluid_player_t* player_ = nullptr;
};

} // namespace sound
