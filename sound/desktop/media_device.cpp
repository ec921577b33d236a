/*
 * Opens sound files as pieces, choosing by extension, and plays single wave sounds itself. A wave
 * piece owns its mixer chunk, while a MIDI piece keeps its bytes and timing and plays on the one
 * synthesizer that all MIDI pieces share. That synthesizer comes from the background load that
 * prepare starts, or from a load on the spot at the first MIDI open. Either way the result is kept
 * for the run, even a failure.
 */
#include "sound/desktop/media_device.h"

#include "text/language.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "sound/desktop/midi_piece.h"
#include "sound/desktop/sound_output.h"
#include "sound/desktop/soundfont.h"
#include "sound/midi_presets.h"
#include "sound/midi_timing.h"

namespace sound {

namespace {

constexpr Uint32 WAVE_POLL_MS = 5;

// The extension in lower case with its dot: "A.MID" gives ".mid", and a name without one gives an
// empty string.
std::string file_type(const std::string& path) {
    std::string type = std::filesystem::path(path).extension().string();
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return type;
}

std::optional<std::vector<std::uint8_t>> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

} // namespace

void SynthDevice::play_wave(const std::string& path, unsigned flags) {
    if (!audio_is_open()) return;
    ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
    // A file that fails to load leaves the previous sound playing, since wave_ is replaced only
    // after this check.
    if (!chunk) return;
    // One sound at a time: freeing the last one cuts it off.
    wave_ = std::move(chunk);
    // wave_ keeps the chunk alive after an asynchronous return; otherwise the call blocks until
    // the channel is idle.
    if (Mix_PlayChannel(WAVE_PLAYER_CHANNEL, wave_.get(), 0) == -1 || (flags & SND_ASYNC)) return;
    while (Mix_Playing(WAVE_PLAYER_CHANNEL))
        SDL_Delay(WAVE_POLL_MS);
}

OpenedPiece SynthDevice::open(const std::string& path) {
    if (!audio_is_open()) return {nullptr, MEDIA_NO_AUDIO};
    std::string type = file_type(path);
    if (type == ".wav") {
        ChunkPtr chunk(Mix_LoadWAV(path.c_str()));
        if (!chunk) return {nullptr, MEDIA_UNREADABLE_FILE};
        return {std::make_unique<WavePiece>(std::move(chunk))};
    }
    if (type == ".mid" || type == ".midi") {
        std::optional<std::vector<std::uint8_t>> file = read_file(path);
        // An unreadable file and one without valid timing both end as an empty timing, so one
        // check covers them. It comes before midi_synth, so that a bad file neither starts a load
        // nor waits for one.
        std::optional<MidiTiming> timing = file ? read_midi_timing(*file) : std::nullopt;
        if (!timing) return {nullptr, MEDIA_UNREADABLE_FILE};
        MidiSynth* synth = midi_synth(path);
        if (!synth) return {nullptr, MEDIA_NO_SOUNDFONT};
        return {std::make_unique<MidiPiece>(*synth, std::move(*file), *timing)};
    }
    return {nullptr, MEDIA_UNREADABLE_FILE};
}

namespace {

void say(const std::string& text) {
    std::fprintf(stderr, "lanzette: %s\n", text.c_str());
}

std::set<Preset> presets_of_pieces(const std::vector<std::string>& files) {
    std::set<Preset> presets;
    for (const std::string& path : files) {
        std::string type = file_type(path);
        if (type != ".mid" && type != ".midi") continue;
        // Pieces that cannot be read add nothing, and presets that several pieces share are kept
        // once.
        if (std::optional<std::vector<std::uint8_t>> file = read_file(path))
            presets.merge(presets_of(*file));
    }
    return presets;
}

// The first soundfont of the search order that loads; a damaged one must not silence
// the music when a good one follows it.
std::unique_ptr<MidiSynth> load_synth(const std::vector<std::string>& pieces) {
    std::set<Preset> presets = presets_of_pieces(pieces);
    for (const std::string& soundfont : soundfont_candidates()) {
        if (std::unique_ptr<MidiSynth> synth = MidiSynth::create(soundfont, presets)) {
            say(lanzette::fill_in(lanzette::_("音色ファイル %s を使います。"), {soundfont}));
            return synth;
        }
        say(lanzette::fill_in(lanzette::_("音色ファイル %s は読めません。次を試します。"),
                              {soundfont}));
    }
    say(lanzette::_("使える音色ファイルがありません。音楽は鳴りません。"));
    return nullptr;
}

} // namespace

void SynthDevice::prepare(std::vector<std::string> pieces) {
    // A later call is ignored while a load is pending or once one was tried. The async policy
    // matters: a deferred task would never report ready to prepared.
    if (!synth_tried_ && !loading_.valid())
        loading_ = std::async(std::launch::async, load_synth, std::move(pieces));
}

bool SynthDevice::prepared(std::chrono::milliseconds wait) {
    // No valid future means that no load was started or that midi_synth has taken its result; both
    // count as done.
    return !loading_.valid() || loading_.wait_for(wait) == std::future_status::ready;
}

MidiSynth* SynthDevice::midi_synth(const std::string& piece) {
    // A soundfont takes a while to load: once for the run, and no second try after a failure.
    // A device that nobody prepared loads it for the first piece that it opens.
    if (!synth_tried_) {
        synth_tried_ = true;
        // get waits for a load still running and leaves loading_ invalid.
        synth_ = loading_.valid() ? loading_.get() : load_synth({piece});
    }
    return synth_.get();
}

MediaDevice& system_media_device() {
    static SynthDevice synth;
    return synth;
}

} // namespace sound
