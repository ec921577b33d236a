#include "sound/desktop/midi_synth.h"

#include <SDL_mixer.h>

#include "sound/desktop/sound_output.h"

namespace sound {

namespace {
constexpr int ALL_CHANNELS = -1;
// FluidSynth's default gain of 0.2 leaves the music about 15 dB under the wave effects.
constexpr double SYNTH_GAIN = 0.6;

// Loads the samples of every preset that the soundfont has; false when one cannot be read,
// as in a damaged file.
bool pin(fluid_synth_t* synth, int id, const std::set<Preset>& presets) {
    fluid_sfont_t* sfont = fluid_synth_get_sfont_by_id(synth, id);
    for (const auto& [bank, program] : presets)
        if (fluid_sfont_get_preset(sfont, bank, program) &&
            fluid_synth_pin_preset(synth, id, bank, program) != FLUID_OK)
            return false;
    return true;
}

} // namespace

std::unique_ptr<MidiSynth> MidiSynth::create(const std::string& soundfont,
                                             const std::set<Preset>& presets) {
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", OUTPUT_RATE);
    fluid_settings_setnum(settings, "synth.gain", SYNTH_GAIN);
    // The player follows the rendered samples, so its end is the end that is heard.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    // Only the samples of the pieces' presets come into memory, all of them now: a sample
    // loaded at its first note would hold up the render and leave a gap in the sound.
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    // Locking every sample in memory runs into the user's lock limit, with a warning each.
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);
    int id = synth ? fluid_synth_sfload(synth, soundfont.c_str(), 1) : FLUID_FAILED;
    if (id != FLUID_FAILED && pin(synth, id, presets))
        return std::unique_ptr<MidiSynth>(new MidiSynth(settings, synth));
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return nullptr;
}

MidiSynth::MidiSynth(fluid_settings_t* settings, fluid_synth_t* synth)
    : settings_(settings), synth_(synth) {
    Mix_HookMusic(&MidiSynth::render, this);
}

MidiSynth::~MidiSynth() {
    Mix_HookMusic(nullptr, nullptr);
    drop_player();
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
}

bool MidiSynth::start(std::span<const std::uint8_t> file) {
    std::lock_guard lock(mutex_);
    drop_player();
    player_ = new_fluid_player(synth_);
    if (!player_) return false;
    if (fluid_player_add_mem(player_, file.data(), file.size()) == FLUID_OK &&
        fluid_player_play(player_) == FLUID_OK)
        return true;
    drop_player();
    return false;
}

void MidiSynth::pause() {
    std::lock_guard lock(mutex_);
    if (!player_) return;
    fluid_player_stop(player_);
    fluid_synth_all_sounds_off(synth_, ALL_CHANNELS);
}

void MidiSynth::resume() {
    std::lock_guard lock(mutex_);
    if (player_) fluid_player_play(player_);
}

void MidiSynth::rewind() {
    std::lock_guard lock(mutex_);
    drop_player();
    fluid_synth_all_notes_off(synth_, ALL_CHANNELS);
}

void MidiSynth::reset() {
    std::lock_guard lock(mutex_);
    drop_player();
    fluid_synth_system_reset(synth_);
}

bool MidiSynth::before(int last_tick) const {
    std::lock_guard lock(mutex_);
    // The player's own status stays "playing" for seconds after the last event, to let
    // the reverb fade; the end is the last event.
    return player_ && fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING &&
           fluid_player_get_current_tick(player_) < last_tick;
}

void SDLCALL MidiSynth::render(void* self, Uint8* stream, int length) {
    auto* synth = static_cast<MidiSynth*>(self);
    std::lock_guard lock(synth->mutex_);
    fluid_synth_write_s16(synth->synth_, length / OUTPUT_FRAME_BYTES, stream, 0, 2, stream, 1, 2);
}

void MidiSynth::drop_player() {
    if (!player_) return;
    delete_fluid_player(player_);
    player_ = nullptr;
}

} // namespace sound
