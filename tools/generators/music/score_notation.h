#pragma once

#include <optional>
#include <string_view>

namespace compose {

// "c4" is middle C (60); a sharp (#) or flat (b) may follow the letter.
std::optional<int> parse_pitch(std::string_view text);

// General MIDI percussion by short name ("kick", "snare", "hat", ...) or "n<number>".
std::optional<int> parse_drum(std::string_view text);

// Note values 1 2 4 8 16 32, each optionally dotted (.) or a triplet (t), tied with +.
std::optional<long> parse_duration(std::string_view text);

// pp p mp mf f ff, or v<velocity>.
std::optional<int> parse_velocity(std::string_view text);

} // namespace compose
