#include "stage/stage_file.h"

#include <fstream>

#include "stage/cp932.h"

namespace lanzette {
namespace {

// A line ends at CR, CRLF or a lone LF; none of them can be the second byte of a CP932 character.
std::vector<std::string_view> split_lines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t begin = 0;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\r' && bytes[at] != '\n') continue;
        lines.push_back(bytes.substr(begin, at - begin));
        if (bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n') ++at;
        begin = at + 1;
    }
    if (begin < bytes.size()) lines.push_back(bytes.substr(begin));
    return lines;
}

CellCode cell_code(const std::string& character) {
    if (character == "□") return CELL_WALL;
    if (character == "Ｓ") return CELL_START;
    if (character == "☆") return CELL_COUPLE;
    return CELL_EMPTY;
}

} // namespace

std::optional<std::string> read_stage_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return bytes;
}

StageFileReport read_stages(std::string_view bytes, StageMap& map, StartTable& starts) {
    const std::vector<std::string_view> lines = split_lines(bytes);
    StageFileReport report;
    report.line_count = static_cast<int>(lines.size());
    // Blank lines that do not fill a block are a stray line end, not six empty stages.
    std::size_t end = lines.size();
    while (end % LINES_PER_BLOCK != 0 && lines[end - 1].empty())
        --end;
    for (std::size_t first = 0; first < end; first += LINES_PER_BLOCK) {
        for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
            for (int row = 1; row <= BOARD_ROWS; ++row) {
                const std::size_t index = first + (stage - 1) * BOARD_ROWS + (row - 1);
                // A block cut short by the end of the file reads its missing lines as empty.
                const std::vector<std::string> characters =
                    index < end ? decode_cp932(lines[index]) : std::vector<std::string>{};
                const int length = static_cast<int>(characters.size());
                if (length > BOARD_COLUMNS)
                    report.long_lines.push_back({static_cast<int>(index + 1), stage, row, length});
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
