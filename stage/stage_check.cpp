/*
 * Checks stages already read into tables, and the raw bytes of a file, and returns the faults as
 * StageProblem values without changing its input or stopping the program. check_stages runs
 * check_stage on each stage and adds what the reader's report saw; check_stage scans the cells for
 * glyphs, then floods the board from the start. check_encoding needs only the bytes and is not
 * called by the others. describe_problem turns one result into a line of text. Rows, columns and
 * stages count from 1, which leaves 0 free to mean "none".
 */
#include "stage/stage_check.h"

#include <queue>

#include "stage/utf16_sign.h"
#include "stage/utf8_sign.h"

namespace lanzette {
namespace {

// Row comes first, whereas StartPos holds x, the column, first: converting one to the other swaps
// the order.
struct Cell {
    int row;
    int column;
};

// Up, right, down, left. There are no diagonals, so a gap between two walls that touch at their
// corners does not let the flood through.
constexpr Cell STEPS[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};

using CellFlags = std::array<std::array<bool, BOARD_COLUMNS + 1>, BOARD_ROWS + 1>;

// Has to be asked before a stepped cell is used as an index: a step down from row 32 gives row 33,
// past the end of the arrays, and a step up from row 1 gives the unused row 0.
bool on_board(Cell cell) {
    return cell.row >= 1 && cell.row <= BOARD_ROWS && cell.column >= 1 &&
           cell.column <= BOARD_COLUMNS;
}

int16_t code_at(const StageMap& map, Cell cell, int stage) {
    return map[cell.row][cell.column][stage];
}

// Every cell the arrow can stand on after any presses: the couple's cell is never entered.
CellFlags reachable_cells(const StageMap& map, Cell start, int stage) {
    // A breadth-first flood. start must be on the board, as it is used as an index unchecked; its
    // own code is not looked at, so the flood begins there even if a later block put another glyph
    // on it.
    CellFlags reached{};
    std::queue<Cell> pending;
    reached[start.row][start.column] = true;
    pending.push(start);
    while (!pending.empty()) {
        const Cell cell = pending.front();
        pending.pop();
        for (const Cell step : STEPS) {
            const Cell next{cell.row + step.row, cell.column + step.column};
            // The board test stands first so that reached is not indexed with a cell outside it.
            if (!on_board(next) || reached[next.row][next.column]) continue;
            const int16_t code = code_at(map, next, stage);
            // Walls and the couple stop the flood. A second Ｓ is passed through like an empty
            // cell.
            if (code != CELL_EMPTY && code != CELL_START) continue;
            // Marked when queued, not when taken out, so a cell with several reached neighbours
            // enters the queue once.
            reached[next.row][next.column] = true;
            pending.push(next);
        }
    }
    return reached;
}

// Looks from the reached cells outward, because the flood never marks the couple's own cell.
bool couple_next_to(const StageMap& map, const CellFlags& reached, int stage) {
    for (int row = 1; row <= BOARD_ROWS; ++row) {
        for (int column = 1; column <= BOARD_COLUMNS; ++column) {
            if (!reached[row][column]) continue;
            for (const Cell step : STEPS) {
                const Cell next{row + step.row, column + step.column};
                if (on_board(next) && code_at(map, next, stage) == CELL_COUPLE) return true;
            }
        }
    }
    return false;
}

} // namespace

std::vector<StageProblem> check_stage(const StageMap& map, StartPos start, int stage) {
    std::vector<StageProblem> problems;
    std::vector<Cell> start_cells;
    bool has_couple = false;
    for (int row = 1; row <= BOARD_ROWS; ++row) {
        for (int column = 1; column <= BOARD_COLUMNS; ++column) {
            const int16_t code = map[row][column][stage];
            if (code == CELL_START) start_cells.push_back({row, column});
            if (code == CELL_COUPLE) has_couple = true;
        }
    }
    const Cell start_cell{start.y, start.x};
    // The two tests for a missing Ｓ exclude each other: a start off the board, such as the default
    // 0, 0, is an error, while one kept from an earlier block is only a warning.
    if (start_cells.empty() && !on_board(start_cell)) problems.push_back({stage, 0, 0, "no Ｓ"});
    if (start_cells.empty() && on_board(start_cell))
        problems.push_back({stage, 0, 0,
                            "no Ｓ; the start stays at column " + std::to_string(start.x) +
                                " row " + std::to_string(start.y) + " from an earlier block",
                            true});
    // read_stages overwrites the start at each Ｓ, so the last one in row and column order counts.
    // With Ｓ at row 3 column 5 and at row 10 column 8, the start is row 10 and the warning names
    // row 3.
    for (const Cell cell : start_cells) {
        if (cell.row != start.y || cell.column != start.x)
            problems.push_back({stage, cell.row, cell.column,
                                "more than one Ｓ; this one is not the start", true});
    }
    if (!has_couple) problems.push_back({stage, 0, 0, "no ☆"});

    // The flood needs a start on the board to index with, so the checks below are skipped without
    // one.
    if (!on_board(start_cell)) return problems;
    const CellFlags reached = reachable_cells(map, start_cell, stage);
    // has_couple keeps a stage with no ☆ from being reported a second time as one whose ☆ is out
    // of reach.
    if (has_couple && !couple_next_to(map, reached, stage))
        problems.push_back({stage, 0, 0, "no ☆ reachable from the start"});
    for (int row = 1; row <= BOARD_ROWS; ++row) {
        for (int column = 1; column <= BOARD_COLUMNS; ++column) {
            // Each reached edge cell gives its own problem, and a corner gives one, not two.
            const bool on_edge =
                row == 1 || row == BOARD_ROWS || column == 1 || column == BOARD_COLUMNS;
            if (reached[row][column] && on_edge)
                problems.push_back({stage, row, column, "a step from here leaves the board"});
        }
    }
    return problems;
}

std::vector<StageProblem> check_stages(const StageMap& map, const StartTable& starts,
                                       const StageFileReport& report) {
    std::vector<StageProblem> problems;
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        const std::vector<StageProblem> found = check_stage(map, starts[stage], stage);
        problems.insert(problems.end(), found.begin(), found.end());
        for (const LongLine& line : report.long_lines) {
            if (line.stage != stage) continue;
            problems.push_back(
                {stage, line.row, 0,
                 "line " + std::to_string(line.line) + " has " + std::to_string(line.length) +
                     " characters, more than " + std::to_string(BOARD_COLUMNS) +
                     "; the game ignores those after the " + std::to_string(BOARD_COLUMNS) + "th",
                 true});
        }
    }
    if (report.ends_inside_a_block)
        problems.push_back({0, 0, 0,
                            std::to_string(report.line_count) + " lines, not a whole number of " +
                                std::to_string(LINES_PER_BLOCK) +
                                "-line blocks; the game reads the missing lines as empty",
                            true});
    return problems;
}

namespace {

// An empty text means no sign; check_encoding relies on this to go on to UTF-8, and then to report
// nothing.
std::string utf16_text(Utf16Sign sign) {
    switch (sign) {
    case Utf16Sign::none:
        break;
    case Utf16Sign::little_endian_mark:
        return "UTF-16 text with a little-endian byte-order mark";
    case Utf16Sign::big_endian_mark:
        return "UTF-16 text with a big-endian byte-order mark";
    case Utf16Sign::zero_bytes:
        return "UTF-16 text (zero bytes between the characters' bytes)";
    }
    return "";
}

std::string utf8_text(Utf8Sign sign) {
    switch (sign) {
    case Utf8Sign::none:
        break;
    case Utf8Sign::byte_order_mark:
        return "UTF-8 text with a byte-order mark";
    case Utf8Sign::wall:
        return "UTF-8 text (□ in UTF-8)";
    case Utf8Sign::start:
        return "UTF-8 text (Ｓ in UTF-8)";
    case Utf8Sign::couple:
        return "UTF-8 text (☆ in UTF-8)";
    }
    return "";
}

} // namespace

// Gives one problem at most: UTF-8 is tried only when no sign of UTF-16 was found.
std::vector<StageProblem> check_encoding(std::string_view bytes) {
    std::string text = utf16_text(utf16_sign(bytes));
    if (text.empty()) text = utf8_text(utf8_sign(bytes));
    if (text.empty()) return {};
    return {{0, 0, 0, text + ", not CP932; save it as CP932 (Shift_JIS)", true}};
}

// Stage 3, row 12, column 0 with a warning gives "stage 3: row 12: warning: " and the text. A
// column is shown only along with a row.
std::string describe_problem(const StageProblem& problem) {
    std::string text =
        problem.stage == 0 ? "file: " : "stage " + std::to_string(problem.stage) + ": ";
    if (problem.row != 0) {
        text += "row " + std::to_string(problem.row);
        if (problem.column != 0) text += " column " + std::to_string(problem.column);
        text += ": ";
    }
    return text + (problem.warning ? "warning: " : "") + problem.text;
}

} // namespace lanzette
