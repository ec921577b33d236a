// Turns every score (*.score) in a folder into a Standard MIDI File in another folder.
#include "tools/generators/music/midi_writer.h"
#include "tools/generators/music/score_parser.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool write_bytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SCORES_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path scores = argv[1];
    const fs::path output = argv[2];
    std::vector<fs::path> files;
    // Only the folder itself is searched, not its subfolders, and the extension must match
    // exactly.
    for (const auto& entry : fs::directory_iterator(scores))
        if (entry.path().extension() == ".score") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the order of the printed lines, and which bad
    // score is met first, the same on each run.
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no .score files in %s\n", scores.c_str());
        return 1;
    }
    fs::create_directories(output);
    for (const fs::path& file : files) {
        try {
            const compose::Score score = compose::parse_score(read_text(file));
            // The target is named by the score's own file statement, not by the .score file, so of
            // two scores with the same name only the later one's output remains.
            const fs::path target = output / fs::path(score.file_name);
            if (!write_bytes(target, compose::write_midi(score))) {
                std::fprintf(stderr, "cannot write %s\n", target.c_str());
                return 1;
            }
            // The division is exact because the parser lets a track end only on a bar line: 15360
            // ticks in 4/4 make 15360 / 1920 = 8 bars.
            std::printf("%-32s %4ld bars %6.1f s\n", score.file_name.c_str(),
                        score.length / score.bar_ticks(), score.seconds());
        } catch (const compose::ScoreError& error) {
            // The first bad score ends the run; files already written stay.
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.what());
            return 1;
        }
    }
    return 0;
}
