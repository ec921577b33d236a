#pragma once

#include "tools/generators/music/score.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace compose {

class ScoreError : public std::runtime_error {
  public:
    ScoreError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

// Reads the score notation described in tools/generators/music/scores/README.md; throws ScoreError.
Score parse_score(std::string_view source);

} // namespace compose
