/*
 * Shows each stage of a file as a grid with its start and then lists the problems found. main
 * makes sure that CP932 can be converted, reads the bytes, decodes them into map and starts,
 * prints the stages and runs the two checks. Failures before decoding go to standard error with
 * status 2; the grids and problems go to standard output.
 */
#include <iostream>

#include "stage/cp932.h"
#include "stage/stage_check.h"
#include "stage/stage_file.h"

namespace {

constexpr const char* USAGE = R"(usage: lanzette-stagecheck FILE
Reads a CP932 stage file as the game reads it. For each of the six stages it prints
the 32 rows as lines of 40 cells (# wall, S start, * couple, . empty), then a line
"start X Y" with the start's column and row (0 0 when there is none). Then each problem
on a line of its own: "stage N: " for a stage, followed by "row R column C: " when a
cell is at fault or "row R: " when a line is; "file: " for a file that ends inside a
192-line block (blank lines after the last block do not count) or that is UTF-8 text
instead of CP932.
Exit status: 0 no problems, 1 problems, 2 the file cannot be read or the C library
cannot convert CP932.
)";

const char* fault_text(lanzette::StageFileFault fault) {
    switch (fault) {
    // No fault has no text of its own; main calls this only after ruling that case out.
    case lanzette::StageFileFault::none:
        break;
    case lanzette::StageFileFault::missing:
        return "there is no such file";
    case lanzette::StageFileFault::no_permission:
        return "there is no permission to read it";
    case lanzette::StageFileFault::directory:
        return "it is a directory, not a regular file";
    case lanzette::StageFileFault::fifo:
        return "it is a FIFO (named pipe), not a regular file";
    case lanzette::StageFileFault::device:
        return "it is a device, not a regular file";
    case lanzette::StageFileFault::not_regular:
        return "it is not a regular file";
    case lanzette::StageFileFault::too_large:
        return "it is larger than 16 MiB";
    case lanzette::StageFileFault::read_error:
        return "reading it failed";
    }
    return "";
}

char cell_letter(int16_t code) {
    switch (code) {
    case lanzette::CELL_WALL:
        return '#';
    case lanzette::CELL_START:
        return 'S';
    case lanzette::CELL_COUPLE:
        return '*';
    // Codes other than wall, start and couple all print as a dot, so each cell takes one character
    // and columns line up.
    default:
        return '.';
    }
}

// Indexes run from 1, with the stage as the last one, so one stage's cells are picked out of a map
// shared by all.
void print_stage(const lanzette::StageMap& map, lanzette::StartPos start, int stage) {
    for (int row = 1; row <= lanzette::BOARD_ROWS; ++row) {
        for (int column = 1; column <= lanzette::BOARD_COLUMNS; ++column)
            std::cout << cell_letter(map[row][column][stage]);
        std::cout << '\n';
    }
    std::cout << "start " << start.x << ' ' << start.y << '\n';
}

} // namespace

int main(int argc, char** argv) {
    // Exactly one argument is taken, and whatever it is counts as the file name.
    if (argc != 2) {
        std::cerr << USAGE;
        return 2;
    }
    // Tested before the file is opened, so a C library without the conversion is reported as such
    // and not as a fault of the file.
    if (!lanzette::cp932_converter_available()) {
        std::cerr << "lanzette-stagecheck: the C library cannot convert CP932 (iconv)\n";
        return 2;
    }
    const lanzette::StageFileBytes file = lanzette::read_stage_file(argv[1]);
    if (file.fault != lanzette::StageFileFault::none) {
        std::cerr << "lanzette-stagecheck: cannot read " << argv[1] << "\n  "
                  << fault_text(file.fault) << '\n';
        return 2;
    }
    // Both start out zeroed, and read_stages then writes into them; printing and checking must
    // come after it.
    lanzette::StageMap map{};
    lanzette::StartTable starts{};
    const lanzette::StageFileReport report = lanzette::read_stages(file.bytes, map, starts);
    for (int stage = 1; stage <= lanzette::STAGE_COUNT; ++stage)
        print_stage(map, starts[stage], stage);
    // Problems of the stages come first in the list, those of the encoding after them.
    std::vector<lanzette::StageProblem> problems = lanzette::check_stages(map, starts, report);
    for (const lanzette::StageProblem& problem : lanzette::check_encoding(file.bytes))
        problems.push_back(problem);
    for (const lanzette::StageProblem& problem : problems)
        std::cout << lanzette::describe_problem(problem) << '\n';
    // Every listed problem counts toward the status, whatever its kind: a single entry gives 1.
    return problems.empty() ? 0 : 1;
}
