/*
 * Prints the stages of a file as the game would load them and lists what is wrong with them. The
 * file is read as bytes, decoded into a map and a table of starts, printed stage by stage, and
 * then checked for its encoding and its contents. Grids and problems go to standard output, while
 * usage and read errors go to standard error. Warnings are listed with the rest but do not affect
 * the exit status.
 */
#include <iostream>
#include <string>

#include "stage/cp932.h"
#include "stage/stage_check.h"
#include "stage/stage_file.h"

namespace {

constexpr const char* USAGE = R"(usage: lanzette-stagecheck FILE
       lanzette-stagecheck --help | --version
Reads a CP932 stage file as the game reads it. For each of the six stages it prints
the 32 rows as lines of 40 cells (# wall, S start, * couple, . empty), then a line
"start X Y" with the start's column and row (0 0 when there is none). Then each problem
on a line of its own: "stage N: " for a stage, followed by "row R column C: " when a
cell is at fault or "row R: " when a line is; "file: " for the file as a whole. A file
saved as UTF-16 or UTF-8 instead of CP932 is the first problem.
What the game plays through is a warning, marked "warning: ": text after the 40th
character of a line, a stage with more than one S, a stage of a later block without S
(the game keeps the start of the earlier block), a file that ends inside a 192-line
block (blank lines after the last block do not count), a file saved as UTF-16 or
UTF-8.
The other problems are a stage without S, which the game refuses; no couple or a couple
out of reach, which leave a stage that cannot be cleared; and a cell from which the arrow
could leave the board and run on out of sight.
Exit status: 0 no problems or only warnings, 1 problems, 2 the file cannot be read or
the command line is wrong.
)";

const char* fault_text(platform::FileFault fault) {
    switch (fault) {
    // Falls through to the empty text at the end; main asks for a text only when there is a fault.
    case platform::FileFault::none:
        break;
    case platform::FileFault::missing:
        return "there is no such file";
    case platform::FileFault::no_permission:
        return "there is no permission to read it";
    case platform::FileFault::directory:
        return "it is a directory, not a regular file";
    case platform::FileFault::fifo:
        return "it is a FIFO (named pipe), not a regular file";
    case platform::FileFault::device:
        return "it is a device, not a regular file";
    case platform::FileFault::not_regular:
        return "it is not a regular file";
    case platform::FileFault::too_large:
        return "it is larger than 16 MiB";
    case platform::FileFault::read_error:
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
    // Any code without a letter of its own is shown as empty, so the grid keeps its 40 characters
    // a row.
    default:
        return '.';
    }
}

void print_stage(const lanzette::StageMap& map, lanzette::StartPos start, int stage) {
    // Rows, columns and stages are all counted from 1 in the map.
    for (int row = 1; row <= lanzette::BOARD_ROWS; ++row) {
        for (int column = 1; column <= lanzette::BOARD_COLUMNS; ++column)
            std::cout << cell_letter(map[row][column][stage]);
        std::cout << '\n';
    }
    std::cout << "start " << start.x << ' ' << start.y << '\n';
}

} // namespace

int main(int argc, char** argv) {
    // Stays empty unless there is exactly one argument, so argv[1] is never read when it is
    // missing; the argc test below then rejects the command line.
    const std::string argument = argc == 2 ? argv[1] : "";
    if (argument == "--help") {
        std::cout << USAGE;
        return 0;
    }
    if (argument == "--version") {
        std::cout << "lanzette-stagecheck " << LANZETTE_VERSION << '\n';
        return 0;
    }
    // The two known options have returned by now, so a leading dash means an unknown one. A file
    // whose name starts with a dash can still be given with a path before it, as in ./-name.
    if (argc != 2 || argument.starts_with("-")) {
        std::cerr << USAGE;
        return 2;
    }
    const platform::FileBytes file = lanzette::read_stage_file(argument);
    if (file.fault != platform::FileFault::none) {
        std::cerr << "lanzette-stagecheck: cannot read " << argument << "\n  "
                  << fault_text(file.fault) << '\n';
        return 2;
    }
    // The braces set every cell and start to zero before read_stages fills them in.
    lanzette::StageMap map{};
    lanzette::StartTable starts{};
    // The report carries what was noticed while reading; check_stages needs it together with the
    // map and the starts.
    const lanzette::StageFileReport report = lanzette::read_stages(file.bytes, map, starts);
    // All stages are printed before the first problem, whether or not any are found.
    for (int stage = 1; stage <= lanzette::STAGE_COUNT; ++stage)
        print_stage(map, starts[stage], stage);
    // The wrong encoding explains every other problem of such a file: it comes first.
    std::vector<lanzette::StageProblem> problems = lanzette::check_encoding(file.bytes);
    for (const lanzette::StageProblem& problem : lanzette::check_stages(map, starts, report))
        problems.push_back(problem);
    bool refused = false;
    for (const lanzette::StageProblem& problem : problems) {
        std::cout << lanzette::describe_problem(problem) << '\n';
        // One problem that is not a warning is enough, and later warnings cannot undo it. Two
        // warnings alone end with status 0; a warning and a missing start end with 1.
        refused = refused || !problem.warning;
    }
    return refused ? 1 : 0;
}
