// Plays every piece once through the game's own sound channel into SDL's disk audio
// driver, faster than real time, and reports each piece's length and peak level. Exits 1
// when a piece did not play or peaks above -1 dBFS, where it comes near to clipping.
// Usage: bench/sound_levels_bench (from the build folder's bench/).
#include "app/start_up.h"
#include "screens/input_routing.h"
#include "seam/program.h"
#include "sound/desktop/sound_output.h"
#include "sound/sound_channel.h"
#include "state/game_state.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace lanzette;

namespace {

// What measure() finds in one piece's slice of the raw output. The peak stays at -200 for a slice
// of pure zeros, which therefore passes the loudness limit.
struct Levels {
    double seconds = 0;
    double audible_seconds = 0;
    double peak_dbfs = -200;
};

// Reads bytes from..to as 16-bit samples. They are interleaved stereo, so a count is halved before
// it is divided by the rate.
Levels measure(const std::string& raw, std::uintmax_t from, std::uintmax_t to) {
    std::ifstream in(raw, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<int16_t> samples((to - from) / 2);
    in.read(reinterpret_cast<char*>(samples.data()),
            static_cast<std::streamsize>(samples.size() * 2));
    Levels l;
    l.seconds = samples.size() / 2.0 / sound::OUTPUT_RATE;
    int peak = 0;
    // An index equal to the size means that nothing audible was found yet. In a silent slice last
    // stays below first, and audible_seconds stays 0.
    std::size_t first = samples.size(), last = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The sample is widened to int first, so -32768 gives 32768, exactly 0 dBFS.
        int a = std::abs(samples[i]);
        if (a > peak) peak = a;
        // 32 of 32768 is about -60 dBFS; anything quieter counts as silence.
        if (a > 32) {
            if (first == samples.size()) first = i;
            last = i;
        }
    }
    // A peak of 16384 gives about -6.0 dBFS. Zero is left out, as its logarithm is minus infinity.
    if (peak > 0) l.peak_dbfs = 20 * std::log10(peak / 32768.0);
    if (last > first) l.audible_seconds = (last - first) / 2.0 / sound::OUTPUT_RATE;
    return l;
}

// Corresponds to a sample peak of about 29204 of 32768.
constexpr double LOUDEST_DBFS = -1;

} // namespace

int main() {
    std::string raw = (std::filesystem::temp_directory_path() / "lanzette-levels.raw").string();
    // SDL reads these variables when the audio opens, so they must be set before open_audio().
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1); // about twenty times real time
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    fill_sound_names();
    route_game_window_events(); // the music poll
    app_path = platform::program_folder() + "../";
    if (!sound::open_audio()) {
        std::fprintf(stderr, "no audio output\n");
        return 1;
    }
    prepare_sound_channel();
    std::vector<std::string> names = {bgm_title};
    for (int i = 1; i <= STAGE_COUNT; ++i)
        names.push_back(stage_bgm[i]);
    for (const std::string* n : {&bgm_clear, &bgm_gameover, &bgm_ending, &se_crash, &se_slide})
        names.push_back(*n);
    bool fine = true;
    for (const std::string& name : names) {
        sound_ctl(SND_STOP, "");
        bgm_loop = false;
        // The driver appends to one file, so its size before and after a piece marks that piece's
        // slice.
        auto from = std::filesystem::file_size(raw);
        sound_ctl(SND_OPEN_PLAY, name);
        // Read before the SND_STOP below, which ends the piece.
        bool opened = bgm_open;
        wait_for_piece_end();
        sound_ctl(SND_STOP, "");
        Levels l = measure(raw, from, std::filesystem::file_size(raw));
        std::printf("%-40s %s length_s %6.2f audible_s %6.2f peak_dbfs %6.1f\n", name.c_str(),
                    opened ? "played" : "FAILED", l.seconds, l.audible_seconds, l.peak_dbfs);
        if (l.peak_dbfs > LOUDEST_DBFS) std::printf("  TOO LOUD: above %.0f dBFS\n", LOUDEST_DBFS);
        // One failure settles the exit status, but the remaining pieces are still measured.
        fine &= opened && l.peak_dbfs <= LOUDEST_DBFS;
    }
    sound::close_audio();
    std::filesystem::remove(raw);
    return fine ? 0 : 1;
}
