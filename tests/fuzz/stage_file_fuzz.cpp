// Any bytes as a stage file: read into six stages as the game reads them, then checked as
// lanzette-stagecheck checks them. What the loader reports must describe the bytes, and the
// checker must refuse a stage for want of a start exactly when the game would.
#include "fuzz_check.h"
#include "stage/cp932.h"
#include "stage/stage_check.h"
#include "stage/stage_file.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace lanzette;
using fuzz::require;

// The lines as the format ends them: at CR, at LF, at CRLF, and a last line with no end.
std::vector<std::string_view> lines_of(std::string_view bytes) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
        lines.push_back(bytes.substr(at, end - at));
        at = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n')
            ++at;
    }
    return lines;
}

bool on_board(StartPos start) {
    return start.x >= 1 && start.x <= BOARD_COLUMNS && start.y >= 1 && start.y <= BOARD_ROWS;
}

void check_map(const StageMap& map, const StartTable& starts) {
    require(starts[0].x == 0 && starts[0].y == 0, "stage 0 got a start");
    for (int row = 0; row <= BOARD_ROWS; ++row) {
        for (int column = 0; column <= BOARD_COLUMNS; ++column) {
            for (int stage = 0; stage <= STAGE_COUNT; ++stage) {
                const int16_t code = map[row][column][stage];
                if (row == 0 || column == 0 || stage == 0)
                    require(code == CELL_EMPTY, "a cell off the board or of stage 0 was written");
                else
                    require(code >= CELL_EMPTY && code <= CELL_COUPLE, "a cell of no kind");
            }
        }
    }
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        const StartPos start = starts[stage];
        require((start.x == 0 && start.y == 0) || on_board(start), "a start off the board");
        bool has_start_cell = false;
        for (int row = 1; row <= BOARD_ROWS; ++row)
            for (int column = 1; column <= BOARD_COLUMNS; ++column)
                has_start_cell = has_start_cell || map[row][column][stage] == CELL_START;
        // The last block draws every cell, so its Ｓ, when it has one, is where the start is.
        if (has_start_cell)
            require(on_board(start) && map[start.y][start.x][stage] == CELL_START,
                    "the start is not on the stage's Ｓ");
    }
}

void check_report(const StageFileReport& report, std::string_view bytes) {
    const std::vector<std::string_view> lines = lines_of(bytes);
    require(report.line_count == static_cast<int>(lines.size()),
            "the line count is not the file's");
    if (report.ends_inside_a_block)
        require(report.line_count % LINES_PER_BLOCK != 0, "a whole number of blocks is cut short");
    // Every line of more than 40 characters, in the stage and row that it fills.
    std::vector<LongLine> long_lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int length = static_cast<int>(count_cp932_characters(lines[i]));
        const int in_block = static_cast<int>(i) % LINES_PER_BLOCK;
        if (length > BOARD_COLUMNS)
            long_lines.push_back({static_cast<int>(i) + 1, in_block / BOARD_ROWS + 1,
                                  in_block % BOARD_ROWS + 1, length});
    }
    require(report.long_lines == long_lines, "the long lines are not the file's");
}

void check_problems(const std::vector<StageProblem>& problems, const StartTable& starts) {
    std::array<bool, STAGE_COUNT + 1> refused{};
    for (const StageProblem& problem : problems) {
        require(problem.stage >= 0 && problem.stage <= STAGE_COUNT, "a problem of no stage");
        require(problem.row >= 0 && problem.row <= BOARD_ROWS, "a problem on no row");
        require(problem.column >= 0 && problem.column <= BOARD_COLUMNS, "a problem in no column");
        require(problem.column == 0 || problem.row != 0, "a problem with a column but no row");
        require(!problem.text.empty(), "a problem without words");
        const std::string place =
            problem.stage == 0 ? "file: " : "stage " + std::to_string(problem.stage) + ": ";
        const std::string line = describe_problem(problem);
        require(line.starts_with(place), "a problem's line names another place");
        refused[problem.stage] = refused[problem.stage] || line == place + "no Ｓ";
    }
    // The stages that the game refuses, for want of a start, are those the checker refuses so.
    for (int stage = 1; stage <= STAGE_COUNT; ++stage)
        require(refused[stage] == (starts[stage].x == 0),
                "the checker and the game disagree on a stage without a start");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    StageMap map{};
    StartTable starts{};
    const StageFileReport report = read_stages(bytes, map, starts);
    check_map(map, starts);
    check_report(report, bytes);

    std::vector<StageProblem> problems = check_encoding(bytes);
    for (const StageProblem& problem : problems)
        require(problem.stage == 0 && problem.row == 0,
                "an encoding problem that is not the file's");
    for (const StageProblem& problem : check_stages(map, starts, report))
        problems.push_back(problem);
    check_problems(problems, starts);
    return 0;
}
