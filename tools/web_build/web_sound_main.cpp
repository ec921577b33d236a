// Prepares the game's sound files for the browser, which has no synthesizer: each MIDI piece
// is rendered through a soundfont once, and that rendering encoded into OUTDIR/<stem>.opus and
// OUTDIR/<stem>.m4a; each wave file is copied as it is. Every piece gets OUTDIR/<piece>.json,
// the manifest that the browser's media device reads.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sound/midi_timing.h"
#include "tools/web_build/music_render.h"
#include "tools/web_build/pcm_wave.h"
#include "tools/web_build/piece_encoding.h"
#include "tools/web_build/piece_manifest.h"

namespace fs = std::filesystem;
using web_sound::PieceManifest;

namespace {

// An empty file is not a failure here: it gives an empty vector, and the reader of its format has
// to refuse it.
std::optional<std::vector<std::uint8_t>> read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool write_file(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

bool write_file(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// Lower-cased, so that SONG.MID is taken as ".mid". The lambda takes an unsigned char because
// tolower is undefined for negative values, which a plain char can hold.
std::string file_type(const fs::path& path) {
    std::string type = path.extension().string();
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return type;
}

// Returns the exit status, so that main can report and leave in one statement.
int fail(const fs::path& piece, const char* why) {
    std::fprintf(stderr, "lanzette-web-sound: %s: %s\n", piece.c_str(), why);
    return 1;
}

// Writes the piece's served files into out; nothing on failure.
std::optional<PieceManifest> prepare(const fs::path& piece, const std::string& soundfont,
                                     const fs::path& out, const char*& why) {
    std::optional<std::vector<std::uint8_t>> bytes = read_file(piece);
    if (!bytes) {
        why = "cannot be read";
        return std::nullopt;
    }
    const std::string type = file_type(piece);
    if (type == ".mid" || type == ".midi") {
        // Read before rendering, because render_music has to be told how many seconds to play
        // before it releases the notes.
        std::optional<sound::MidiTiming> timing = sound::read_midi_timing(*bytes);
        if (!timing) {
            why = "is not a MIDI file that the synthesizer can play";
            return std::nullopt;
        }
        std::optional<web_sound::RenderedMusic> music =
            web_sound::render_music(soundfont, *bytes, timing->seconds);
        if (!music) {
            why = "cannot be played through the soundfont";
            return std::nullopt;
        }
        const std::string stem = piece.stem().string();
        // The encoders are separate programs that read a file, so the rendering passes through the
        // output folder for a while.
        const fs::path render = out / (stem + ".render.wav");
        if (!write_file(render, web_sound::float_wave(music->samples, web_sound::MUSIC_CHANNELS,
                                                      web_sound::MUSIC_RATE))) {
            why = "cannot be written into the output folder";
            return std::nullopt;
        }
        std::optional<web_sound::AacTrim> trim =
            web_sound::encode_piece(render, out / (stem + ".opus"), out / (stem + ".m4a"), why);
        // Comes before the test of trim, so that the rendering goes away whether or not the
        // encoders succeeded.
        fs::remove(render);
        if (!trim) return std::nullopt;
        // The manifest gives one rate, end and tail for both encodings, so the AAC sound must
        // match the rendering to the frame: an end of 480000 and a tail of 24000 need exactly
        // 504000 frames.
        if (trim->rate != web_sound::MUSIC_RATE || trim->frames != music->end + music->tail) {
            why = "was encoded as AAC to another length or rate than its rendering";
            return std::nullopt;
        }
        return PieceManifest{stem + ".opus", web_sound::MUSIC_RATE, music->end, music->tail,
                             web_sound::AacFile{stem + ".m4a", trim->priming, trim->padding}};
    }
    if (type == ".wav") {
        std::optional<web_sound::WaveFormat> format = web_sound::read_wave_format(*bytes);
        if (!format) {
            why = "is not a wave file";
            return std::nullopt;
        }
        if (!write_file(out / piece.filename(), *bytes)) {
            why = "cannot be written into the output folder";
            return std::nullopt;
        }
        // A wave file has no ring-out, so its end is its whole length and its tail 0; without an
        // AAC file the manifest leaves that member out.
        return PieceManifest{piece.filename().string(), format->rate, format->frames, 0};
    }
    why = "is neither a MIDI piece (.mid) nor a wave file (.wav)";
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    // The program's name, the folder, the soundfont and at least one piece make four. Wrong usage
    // exits with 2, a failed piece or folder with 1.
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTDIR SOUNDFONT PIECE...\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const std::string soundfont = argv[2];
    std::error_code error;
    // A folder that is already there is no error, so a later run can write into the same one.
    fs::create_directories(out, error);
    if (error) return fail(out, "cannot be made as the output folder");

    // File names given out so far in this run. a/song.mid and b/song.mid would both be served as
    // song.opus, while song.mid and song.wav can stand side by side.
    std::set<std::string> served;
    for (int i = 3; i < argc; ++i) {
        const fs::path piece = argv[i];
        // On failure prepare or encode_piece points this at a string literal, so nothing has to be
        // freed.
        const char* why = "";
        std::optional<PieceManifest> manifest = prepare(piece, soundfont, out, why);
        // The first piece that fails ends the run; files written for earlier pieces stay in the
        // folder.
        if (!manifest) return fail(piece, why);
        if (!served.insert(manifest->file).second ||
            (manifest->aac && !served.insert(manifest->aac->file).second))
            return fail(piece, "would be served under the same name as another piece");
        // Keeps the piece's extension, so song.mid gets song.mid.json and song.wav gets
        // song.wav.json. Written after the files it names.
        if (!write_file(out / (piece.filename().string() + ".json"),
                        web_sound::manifest_json(*manifest) + "\n"))
            return fail(piece, "cannot have its manifest written into the output folder");
        // Frames over rate give seconds: 504000 at 48000 print as 10.500. The rate is never 0
        // here, since rendered pieces use MUSIC_RATE and read_wave_format refuses a rate of 0.
        std::printf("%s: %.3f s, ring-out %.3f s\n", piece.filename().c_str(),
                    double(manifest->end) / manifest->rate,
                    double(manifest->tail) / manifest->rate);
    }
    return 0;
}
