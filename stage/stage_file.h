#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "seam/regular_file.h"
#include "state/game_state.h"

namespace lanzette {

using StartTable = std::array<StartPos, STAGE_COUNT + 1>;

// A block of the file holds the six stages, row by row.
constexpr int LINES_PER_BLOCK = STAGE_COUNT * BOARD_ROWS;

// Six stages take a few kilobytes; anything near this size is not a stage file.
constexpr std::size_t STAGE_FILE_LIMIT = 16 * 1024 * 1024;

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
    // The file ends inside a block, not counting blank lines after the last whole block.
    bool ends_inside_a_block = false;
    std::vector<LongLine> long_lines;
};

// The whole content of a regular file of at most STAGE_FILE_LIMIT bytes, as
// platform::read_regular_file reads it.
platform::FileBytes read_stage_file(const std::string& path);

// Reads CP932 stage text into map and starts, block by block of 192 lines, the last block winning.
// Cells and starts that no block reaches keep what they held.
StageFileReport read_stages(std::string_view bytes, StageMap& map, StartTable& starts);

} // namespace lanzette
