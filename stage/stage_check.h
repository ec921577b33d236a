#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stage/stage_file.h"
#include "state/game_state.h"

namespace lanzette {

// One fault of a stage file. Stage 0 stands for the file as a whole; row and column are 0 where
// the fault has no line or no cell. A warning is a fault that the game lives with and plays
// through; the others make it refuse the file, leave a stage that cannot be cleared, or let
// the arrow run off the board out of sight.
struct StageProblem {
    int stage = 0;
    int row = 0;
    int column = 0;
    std::string text;
    bool warning = false;
};

// The faults that play would meet in one stage: its "Ｓ" and "☆", and the cells that the arrow
// can reach from the start and step off the board from. start is the one that the game takes,
// which an earlier block may have given.
std::vector<StageProblem> check_stage(const StageMap& map, StartPos start, int stage);

// The faults of every stage in turn, each with its over-long lines, then those of the file.
std::vector<StageProblem> check_stages(const StageMap& map, const StartTable& starts,
                                       const StageFileReport& report);

// A file saved as UTF-16 or UTF-8 instead of CP932, with a hint to save it again.
std::vector<StageProblem> check_encoding(std::string_view bytes);

// "stage N: row R column C: text", or "file: text"; row and column only where the problem has
// them, and "warning: " before the text of a warning.
std::string describe_problem(const StageProblem& problem);

} // namespace lanzette
