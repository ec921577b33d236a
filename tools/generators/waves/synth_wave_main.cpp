// Writes the two wave effects, WAVE24.wav (crash) and WAVE21.wav (slide), into a folder.
#include "tools/generators/waves/wave_effects.h"
#include "tools/generators/waves/wave_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Both effects are scaled to this same peak: 20 * log10(0.707) is about -3.
constexpr float kPeak = 0.707f; // -3 dBFS

bool save(const fs::path& path, const std::vector<float>& samples) {
    const std::vector<std::uint8_t> bytes = wave::write_wav(samples, kPeak);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers opening and
    // writing.
    if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path output = argv[1];
    // Makes missing parent folders too and accepts an existing folder; other failures throw.
    fs::create_directories(output);
    // If the first file fails, the second is neither computed nor written.
    const bool ok =
        save(output / "WAVE24.wav", wave::crash()) && save(output / "WAVE21.wav", wave::slide());
    return ok ? 0 : 1;
}
