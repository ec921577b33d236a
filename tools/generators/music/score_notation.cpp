/*
 * Turns single words of a score into numbers: MIDI notes, lengths in ticks and velocities. Each
 * function checks the whole word and returns nothing when it does not fit, without reporting an
 * error, so a caller can try one reading after another and word the message itself.
 */
#include "tools/generators/music/score_notation.h"

#include "tools/generators/music/score.h"

#include <array>
#include <charconv>
#include <utility>

namespace compose {

namespace {

std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Stopping short of the end counts as failure, so 4x is refused rather than read as 4.
    if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<long> parse_note_value(std::string_view text) {
    long modifier_num = 1;
    long modifier_den = 1;
    if (!text.empty() && text.back() == '.') {
        modifier_num = 3;
        modifier_den = 2;
        text.remove_suffix(1);
    } else if (!text.empty() && text.back() == 't') {
        modifier_num = 2;
        modifier_den = 3;
        text.remove_suffix(1);
    }
    const auto value = parse_int(text);
    // A power of two shares no bits with the number below it; 6 & 5 is 4, so 6 is refused.
    if (!value || *value <= 0 || *value > 32 || (*value & (*value - 1)) != 0) return std::nullopt;
    const long whole = 4 * kTicksPerQuarter;
    // A whole note is 1920 ticks, so 8. gives 240 * 3 / 2 = 360 and 8t gives 240 * 2 / 3 = 160.
    // Every allowed value divides without a remainder.
    return whole / *value * modifier_num / modifier_den;
}

} // namespace

std::optional<int> parse_pitch(std::string_view text) {
    static constexpr std::array<int, 7> kSemitones = {9, 11, 0, 2, 4, 5, 7}; // a..g
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') return std::nullopt;
    int pitch = kSemitones[text[0] - 'a'];
    text.remove_prefix(1);
    // The note letter is gone by now, so a b here is a flat: bb3 is 11 - 1 + 48 = 58.
    if (text[0] == '#' || (text[0] == 'b' && text.size() > 1)) {
        pitch += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    const auto octave = parse_int(text);
    if (!octave || *octave < 0 || *octave > 9) return std::nullopt;
    pitch += 12 * (*octave + 1);
    // The top octave is cut short: g9 is 127, a9 would be 129.
    if (pitch < 0 || pitch > 127) return std::nullopt;
    return pitch;
}

std::optional<int> parse_drum(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, int>, 28> kDrums = {{
        {"kick2", 35},  {"kick", 36},   {"stick", 37},  {"snare", 38},  {"clap", 39},
        {"snare2", 40}, {"tom1", 41},   {"hat", 42},    {"tom2", 43},   {"phat", 44},
        {"tom3", 45},   {"ohat", 46},   {"tom4", 47},   {"tom5", 48},   {"crash", 49},
        {"tom6", 50},   {"ride", 51},   {"china", 52},  {"bell", 53},   {"tamb", 54},
        {"splash", 55}, {"crash2", 57}, {"shaker", 70}, {"claves", 75}, {"block", 76},
        {"lblock", 77}, {"mtri", 80},   {"tri", 81},
    }};
    for (const auto& [name, note] : kDrums)
        if (name == text) return note;
    if (text.size() > 1 && text[0] == 'n') {
        const auto note = parse_int(text.substr(1));
        if (note && *note >= 0 && *note <= 127) return note;
    }
    return std::nullopt;
}

std::optional<long> parse_duration(std::string_view text) {
    long total = 0;
    while (true) {
        const std::size_t plus = text.find('+');
        // With no plus left, substr takes all the rest. 4+8 gives 480 + 240 = 720, while a
        // trailing plus leaves an empty part, which fails.
        const auto value = parse_note_value(text.substr(0, plus));
        if (!value) return std::nullopt;
        total += *value;
        if (plus == std::string_view::npos) return total;
        text.remove_prefix(plus + 1);
    }
}

std::optional<int> parse_velocity(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, int>, 6> kDynamics = {{
        {"pp", 40},
        {"p", 55},
        {"mp", 70},
        {"mf", 85},
        {"f", 100},
        {"ff", 115},
    }};
    for (const auto& [name, velocity] : kDynamics)
        if (name == text) return velocity;
    if (text.size() > 1 && text[0] == 'v') {
        const auto velocity = parse_int(text.substr(1));
        // Zero is refused because MIDI reads a note-on with velocity 0 as a note-off.
        if (velocity && *velocity >= 1 && *velocity <= 127) return velocity;
    }
    return std::nullopt;
}

} // namespace compose
