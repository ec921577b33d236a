#include "tools/web_build/music_render.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "tools/web_build/release_tail.h"

namespace web_sound {

namespace {

// The desktop synthesizer's settings, so that both front ends sound alike.
constexpr double SYNTH_GAIN = 0.6;
constexpr int ALL_CHANNELS = -1;

// Reverb and released notes die away within this; a longer ring-out is faded.
constexpr double LONGEST_TAIL_SECONDS = 4;
// Below the last step of the desktop's 16-bit output.
constexpr float SILENCE = 1.0f / 32768;
constexpr long FADE_FRAMES = MUSIC_RATE / 50;

struct SettingsFree {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthFree {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};
struct PlayerFree {
    void operator()(fluid_player_t* player) const { delete_fluid_player(player); }
};

void render(fluid_synth_t* synth, std::vector<float>& out, long frames) {
    const std::size_t at = out.size();
    out.resize(at + std::size_t(frames) * MUSIC_CHANNELS);
    fluid_synth_write_float(synth, int(frames), out.data() + at, 0, MUSIC_CHANNELS, out.data() + at,
                            1, MUSIC_CHANNELS);
}

} // namespace

std::optional<RenderedMusic> render_music(const std::string& soundfont,
                                          std::span<const std::uint8_t> midi, double seconds) {
    std::unique_ptr<fluid_settings_t, SettingsFree> settings(new_fluid_settings());
    if (!settings) return std::nullopt;
    fluid_settings_setnum(settings.get(), "synth.sample-rate", MUSIC_RATE);
    fluid_settings_setnum(settings.get(), "synth.gain", SYNTH_GAIN);
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    // Only the presets that the piece selects are read from the soundfont.
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    std::unique_ptr<fluid_synth_t, SynthFree> synth(new_fluid_synth(settings.get()));
    if (!synth || fluid_synth_sfload(synth.get(), soundfont.c_str(), 1) == FLUID_FAILED)
        return std::nullopt;

    std::unique_ptr<fluid_player_t, PlayerFree> player(new_fluid_player(synth.get()));
    if (!player || fluid_player_add_mem(player.get(), midi.data(), midi.size()) != FLUID_OK ||
        fluid_player_play(player.get()) != FLUID_OK)
        return std::nullopt;

    RenderedMusic music{{}, std::lround(seconds * MUSIC_RATE), 0};
    render(synth.get(), music.samples, music.end);
    // What the desktop does when a looping piece has ended: the player goes, the notes are
    // released and ring out, with the reverb, over the start of the next round.
    player.reset();
    fluid_synth_all_notes_off(synth.get(), ALL_CHANNELS);
    // A ring-out longer than the piece would reach past its next round's end.
    const long longest = std::min(music.end, std::lround(LONGEST_TAIL_SECONDS * MUSIC_RATE));
    render(synth.get(), music.samples, longest);
    std::span<float> tail =
        std::span(music.samples).subspan(std::size_t(music.end) * MUSIC_CHANNELS);
    music.tail = release_tail(tail, MUSIC_CHANNELS, SILENCE, FADE_FRAMES);
    music.samples.resize(std::size_t(music.end + music.tail) * MUSIC_CHANNELS);
    return music;
}

} // namespace web_sound
