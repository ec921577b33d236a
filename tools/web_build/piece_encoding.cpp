#include "tools/web_build/piece_encoding.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace web_sound {

namespace {

// The encoders, word by word; {in} and {out} stand for the files. About 44 and 42 kbit/s on
// our pieces: both sets of music together keep the site under 8 MB.
// Opus: a fixed stream serial number, so that the same pieces give the same files.
constexpr std::string_view OPUS = "opusenc --quiet --bitrate 36 --serial 1 --padding 0 {in} {out}";
// ffmpeg's own AAC encoder. The movie's time scale is the music's rate, so that the edit list
// keeps the sound to the frame (at 1000 a second it would cut up to 47 frames off); bitexact
// and no metadata: the same pieces give the same files.
constexpr std::string_view AAC =
    "ffmpeg -nostdin -v error -y -i {in} -c:a aac -b:a 40k -movie_timescale 48000 "
    "-map_metadata -1 -fflags +bitexact -flags:a +bitexact {out}";

bool run(std::string_view command, const std::string& in, const std::string& out) {
    std::vector<std::string> words;
    for (std::size_t at = 0, end; at < command.size(); at = end + 1) {
        end = std::min(command.find(' ', at), command.size());
        const std::string_view word = command.substr(at, end - at);
        words.emplace_back(word == "{in}" ? in : word == "{out}" ? out : std::string(word));
    }
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::optional<AacTrim> encode_piece(const std::filesystem::path& render,
                                    const std::filesystem::path& opus,
                                    const std::filesystem::path& m4a, const char*& why) {
    if (!run(OPUS, render, opus)) {
        why = "cannot be encoded as Opus (opusenc)";
        return std::nullopt;
    }
    if (!run(AAC, render, m4a)) {
        why = "cannot be encoded as AAC (ffmpeg)";
        return std::nullopt;
    }
    std::ifstream in(m4a, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    std::optional<AacTrim> trim = read_aac_trim(bytes);
    if (!trim) why = "was encoded as AAC without an edit list that trims it";
    return trim;
}

} // namespace web_sound
