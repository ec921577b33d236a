#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_state.h"

namespace lanzette {

using StartTable = std::array<StartPos, STAGE_COUNT + 1>;

// A block of the file holds the six stages, row by row.
constexpr int LINES_PER_BLOCK = STAGE_COUNT * BOARD_ROWS;

// A line with more than 40 characters; those after the 40th are not cells.
struct LongLine {
    int line;  // counted from 1 in the file
    int stage; // the stage and row that the line fills
    int row;
    int length; // in characters, not bytes

    bool operator==(const LongLine&) const = default;
};

// What reading a stage file saw besides the cells, for the stage checker.
struct StageFileReport {
    int line_count = 0;
    std::vector<LongLine> long_lines;
};

// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> read_stage_file(const std::string& path);

// Reads CP932 stage text into map and starts, block by block of 192 lines, the last block winning.
// Cells and starts that no block reaches keep what they held.
StageFileReport read_stages(std::string_view bytes, StageMap& map, StartTable& starts);

} // namespace lanzette
