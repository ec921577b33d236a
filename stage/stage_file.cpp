#include "stage/stage_file.h"

#include "stage/cp932.h"

namespace lanzette {
namespace {

// The line that begins at `at`; moves `at` past its end. A line ends at CR, CRLF or a lone LF;
// none of them can be the second byte of a CP932 character.
std::string_view take_line(std::string_view bytes, std::size_t& at) {
    std::size_t end = at;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    const std::string_view line = bytes.substr(at, end - at);
    if (end == bytes.size()) {
        at = end;
        return line;
    }
    at = end + 1;
    if (bytes[end] == '\r' && at < bytes.size() && bytes[at] == '\n') ++at;
    return line;
}

// How many lines are left when all of them are blank and they do not fill a block: a stray line
// end, not six empty stages. Nothing (-1) otherwise.
int stray_blank_lines(std::string_view bytes, std::size_t at) {
    int count = 0;
    while (at < bytes.size() && count < LINES_PER_BLOCK) {
        if (bytes[at] != '\r' && bytes[at] != '\n') return -1;
        take_line(bytes, at);
        ++count;
    }
    return count < LINES_PER_BLOCK ? count : -1;
}

// The bytes of the first `characters` characters of the line.
std::size_t prefix_size(std::string_view line, int characters) {
    std::size_t size = 0;
    for (int taken = 0; taken < characters && size < line.size(); ++taken)
        size += cp932_character_size(line.substr(size));
    return size;
}

CellCode cell_code(const std::string& character) {
    if (character == "□") return CELL_WALL;
    if (character == "Ｓ") return CELL_START;
    if (character == "☆") return CELL_COUPLE;
    return CELL_EMPTY;
}

} // namespace

platform::FileBytes read_stage_file(const std::string& path) {
    return platform::read_regular_file(path, STAGE_FILE_LIMIT);
}

StageFileReport read_stages(std::string_view bytes, StageMap& map, StartTable& starts) {
    StageFileReport report;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (const int stray = stray_blank_lines(bytes, at); stray >= 0) {
            report.line_count += stray;
            break;
        }
        for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
            for (int row = 1; row <= BOARD_ROWS; ++row) {
                // A block cut short by the end of the file reads its missing lines as empty.
                std::string_view line;
                if (at < bytes.size()) {
                    line = take_line(bytes, at);
                    ++report.line_count;
                } else {
                    report.ends_inside_a_block = true;
                }
                // Only the first 40 characters are cells; the rest is counted, not decoded.
                const std::size_t cells_size = prefix_size(line, BOARD_COLUMNS);
                const std::vector<std::string> characters =
                    decode_cp932(line.substr(0, cells_size));
                const int length = static_cast<int>(characters.size());
                if (cells_size < line.size())
                    report.long_lines.push_back({report.line_count, stage, row,
                                                 length + static_cast<int>(count_cp932_characters(
                                                              line.substr(cells_size)))});
                for (int column = 1; column <= BOARD_COLUMNS; ++column) {
                    const CellCode code =
                        column <= length ? cell_code(characters[column - 1]) : CELL_EMPTY;
                    map[row][column][stage] = code;
                    if (code == CELL_START)
                        starts[stage] = {static_cast<int16_t>(column), static_cast<int16_t>(row)};
                }
            }
        }
    }
    return report;
}

} // namespace lanzette
