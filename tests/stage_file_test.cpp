#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "app/game_state.h"
#include "stage/cp932.h"
#include "stage/load_stages.h"
#include "stage/stage_file.h"
#include "stage_pictures.h"

namespace lanzette {
namespace {

const std::string REPLACEMENT = "\xEF\xBF\xBD";

struct Loaded {
    StageMap map{};
    StartTable starts{};
    StageFileReport report;
};

// Reads over what is already there, as the game does.
void read_into(Loaded& loaded, const std::string& bytes) {
    loaded.report = read_stages(bytes, loaded.map, loaded.starts);
}

Loaded read(const std::string& bytes) {
    Loaded loaded;
    read_into(loaded, bytes);
    return loaded;
}

// A map where every cell and start holds something that reading must replace or leave.
Loaded filled_with_walls() {
    Loaded loaded;
    for (auto& row : loaded.map)
        for (auto& column : row)
            column.fill(CELL_WALL);
    loaded.starts.fill({5, 5});
    return loaded;
}

std::string row_picture(const StageMap& map, int stage, int row) {
    std::string picture;
    for (int column = 1; column <= BOARD_COLUMNS; ++column)
        picture += ".#S*"[map[row][column][stage]];
    return picture;
}

std::string padded(std::string picture) {
    picture.resize(BOARD_COLUMNS, '.');
    return picture;
}

std::pair<int, int> at(StartPos start) {
    return {start.x, start.y};
}

// A regular expression that matches the text as it is.
std::string literally(const std::string& text) {
    std::string pattern;
    for (const char c : text) {
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

TEST(StageFile, ShortAndEmptyLinesLeaveTheirMissingColumnsEmpty) {
    std::vector<std::string> lines = walled_block();
    lines[0] = "#S*";
    lines[1] = "";
    Loaded loaded = filled_with_walls();
    read_into(loaded, cp932_file(lines));
    EXPECT_EQ(row_picture(loaded.map, 1, 1), padded("#S*"));
    EXPECT_EQ(row_picture(loaded.map, 1, 2), padded(""));
    EXPECT_EQ(at(loaded.starts[1]), std::pair(2, 1));
}

TEST(StageFile, CharactersAfterTheFortiethAreNotCells) {
    std::vector<std::string> lines = walled_block();
    lines[34] = std::string(39, '.') + "#S*";
    const Loaded loaded = read(cp932_file(lines));
    EXPECT_EQ(row_picture(loaded.map, 2, 3), std::string(39, '.') + "#");
    EXPECT_EQ(at(loaded.starts[2]), std::pair(3, 2));
    EXPECT_EQ(loaded.report.long_lines, (std::vector<LongLine>{{35, 2, 3, 42}}));
}

TEST(StageFile, FortyDoubleByteCharactersMakeAFullLine) {
    std::vector<std::string> lines = walled_block();
    lines[0] = std::string(39, '#') + "S";
    const Loaded loaded = read(cp932_file(lines));
    EXPECT_EQ(row_picture(loaded.map, 1, 1), std::string(39, '#') + "S");
    EXPECT_TRUE(loaded.report.long_lines.empty());
}

TEST(StageFile, TheLastStartInReadingOrderIsTheStart) {
    struct Case {
        int row;
        std::string picture;
        std::pair<int, int> start;
    };
    const Case cases[] = {
        {2, "#.S...S..#", {7, 2}}, // later in the same row
        {4, "#S.....*.#", {2, 4}}, // a later row, further left
        {1, "#S########", {3, 2}}, // an earlier row
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = walled_block();
        lines[2 * BOARD_ROWS + c.row - 1] = c.picture;
        const Loaded loaded = read(cp932_file(lines));
        EXPECT_EQ(at(loaded.starts[3]), c.start) << c.picture;
        EXPECT_EQ(row_picture(loaded.map, 3, c.row), padded(c.picture));
        EXPECT_EQ(loaded.map[2][3][3], CELL_START) << c.picture;
    }
}

TEST(StageFile, ALaterBlockWinsAndAStageWithoutStartKeepsItsEarlierOne) {
    std::vector<std::string> lines = walled_block();
    std::vector<std::string> second = walled_block();
    second[1] = "#......S.#";
    second[BOARD_ROWS + 1] = "#.....#..#";
    lines.insert(lines.end(), second.begin(), second.end());
    const Loaded loaded = read(cp932_file(lines));
    EXPECT_EQ(row_picture(loaded.map, 1, 2), padded("#......S.#"));
    EXPECT_EQ(at(loaded.starts[1]), std::pair(8, 2));
    EXPECT_EQ(row_picture(loaded.map, 2, 2), padded("#.....#..#"));
    EXPECT_EQ(at(loaded.starts[2]), std::pair(3, 2));
    EXPECT_EQ(loaded.report.line_count, 384);
}

TEST(StageFile, AFileWithoutAnyLineReadsNothing) {
    for (const std::string bytes : {"", "\r\n", "\n\r\n\r"}) {
        Loaded loaded = filled_with_walls();
        const Loaded before = loaded;
        read_into(loaded, bytes);
        EXPECT_EQ(loaded.map, before.map);
        EXPECT_EQ(at(loaded.starts[1]), std::pair(5, 5));
    }
}

TEST(StageFile, CrCrlfAndLfEachEndALine) {
    const std::vector<std::string> lines = walled_block();
    const Loaded expected = read(cp932_file(lines, "\r\n"));
    std::string mixed;
    // A CR never comes right before the LF of the next line, which would make one CRLF.
    const char* ends[] = {"\n", "\r", "\r\n"};
    for (std::size_t i = 0; i < lines.size(); ++i)
        mixed += cp932_line(lines[i]) + ends[i % 3];
    for (const std::string& bytes : {cp932_file(lines, "\r"), cp932_file(lines, "\n"), mixed}) {
        const Loaded loaded = read(bytes);
        EXPECT_EQ(loaded.map, expected.map);
        EXPECT_EQ(at(loaded.starts[6]), std::pair(3, 2));
        EXPECT_EQ(loaded.report.line_count, 192);
    }
}

TEST(StageFile, LfThenCrAreTwoLineEnds) {
    const Loaded loaded = read(cp932_line("#") + "\n\r" + cp932_line("S"));
    EXPECT_EQ(row_picture(loaded.map, 1, 1), padded("#"));
    EXPECT_EQ(row_picture(loaded.map, 1, 2), padded(""));
    EXPECT_EQ(row_picture(loaded.map, 1, 3), padded("S"));
    EXPECT_EQ(loaded.report.line_count, 3);
}

TEST(StageFile, TheLastLineNeedsNoLineEnd) {
    std::string bytes = cp932_file(walled_block());
    bytes.erase(bytes.size() - 2);
    EXPECT_EQ(read(bytes).map, read(cp932_file(walled_block())).map);
}

TEST(StageFile, BlankLinesAfterTheLastBlockDoNotWipeTheStages) {
    const Loaded expected = read(cp932_file(walled_block()));
    for (const std::string extra : {"\r\n", "\r\n\r\n\r\n", "\n\r"}) {
        const Loaded loaded = read(cp932_file(walled_block()) + extra);
        EXPECT_EQ(loaded.map, expected.map);
        EXPECT_EQ(at(loaded.starts[1]), std::pair(3, 2));
    }
}

TEST(StageFile, APartialBlockReadsItsMissingLinesAsEmpty) {
    std::vector<std::string> lines = walled_block();
    lines.insert(lines.end(), {"#*#", "", "#", "", ""});
    const Loaded loaded = read(cp932_file(lines));
    EXPECT_EQ(row_picture(loaded.map, 1, 1), padded("#*#"));
    EXPECT_EQ(row_picture(loaded.map, 1, 3), padded("#"));
    for (int row = 4; row <= BOARD_ROWS; ++row)
        EXPECT_EQ(row_picture(loaded.map, 1, row), padded("")) << row;
    for (int stage = 2; stage <= STAGE_COUNT; ++stage)
        EXPECT_EQ(row_picture(loaded.map, stage, 1), padded("")) << stage;
    EXPECT_EQ(at(loaded.starts[1]), std::pair(3, 2));
    EXPECT_EQ(loaded.report.line_count, 197);
}

TEST(StageFile, DecodesEachBadByteAsOneCharacter) {
    struct Case {
        std::string bytes;
        std::vector<std::string> characters;
    };
    const Case cases[] = {
        {"", {}},
        {"a\x81\xA0", {"a", "□"}},
        {"\xB1", {"ｱ"}},                                           // half-width katakana: one byte
        {"\x80\xFD\xFF", {REPLACEMENT, REPLACEMENT, REPLACEMENT}}, // never valid
        {"\x81", {REPLACEMENT}},                                   // lead byte at the very end
        {"\x81\x20", {REPLACEMENT, " "}},      // lead byte with a bad second byte
        {"\x81\x81\xA0", {"＝", REPLACEMENT}}, // the pair is taken first
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode_cp932(c.bytes), c.characters) << c.bytes;
}

TEST(StageFile, BadBytesKeepTheColumnsAligned) {
    const std::string line = "\x80" + cp932_line("#") + "\xFD\x81\x20" + cp932_line("S") + "\x81";
    const Loaded loaded = read(line + "\r\n");
    EXPECT_EQ(row_picture(loaded.map, 1, 1), padded(".#...S."));
    EXPECT_EQ(at(loaded.starts[1]), std::pair(6, 1));
}

// Random files must read without touching memory outside the buffer or the map; run under
// AddressSanitizer this catches overreads in the decoder and the line splitter.
TEST(StageFile, RandomBytesReadSafely) {
    std::mt19937 random(1224);
    const std::string pieces[] = {cp932_line("#"), cp932_line("S"), cp932_line("*"), "\r", "\n",
                                  "\r\n",          "\x81",          "\xFC"};
    for (int round = 0; round < 400; ++round) {
        const std::size_t length = random() % (round % 10 == 0 ? 40000 : 600);
        std::string bytes;
        while (bytes.size() < length) {
            if (random() % 3 == 0)
                bytes += pieces[random() % std::size(pieces)];
            else
                bytes += static_cast<char>(random());
        }
        const Loaded loaded = read(bytes);
        for (int stage = 0; stage <= STAGE_COUNT; ++stage) {
            StartPos last{};
            for (int row = 0; row <= BOARD_ROWS; ++row) {
                for (int column = 0; column <= BOARD_COLUMNS; ++column) {
                    const int16_t code = loaded.map[row][column][stage];
                    if (stage == 0 || row == 0 || column == 0) {
                        ASSERT_EQ(code, CELL_EMPTY);
                    }
                    ASSERT_TRUE(code >= CELL_EMPTY && code <= CELL_COUPLE);
                    if (code == CELL_START)
                        last = {static_cast<int16_t>(column), static_cast<int16_t>(row)};
                }
            }
            // A stage whose last block had no start keeps an older one; only a start on the map
            // can be checked.
            if (last.x != 0) {
                ASSERT_EQ(at(loaded.starts[stage]), at(last)) << "round " << round;
            }
        }
        for (const LongLine& line : loaded.report.long_lines) {
            ASSERT_GT(line.length, BOARD_COLUMNS);
            ASSERT_LE(line.line, loaded.report.line_count);
        }
    }
}

class LoadStages : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_game_state();
        previous_folder_ = std::filesystem::current_path();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(LANZETTE_BUILD_DIR) / "tests" / "load_stages" / test->name();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(here());
        std::filesystem::create_directories(program());
        std::filesystem::current_path(here());
        app_path = program().string() + "/";
    }

    void TearDown() override {
        std::filesystem::current_path(previous_folder_);
        reset_game_state();
    }

    std::filesystem::path here() const { return root_ / "here"; }
    std::filesystem::path program() const { return root_ / "program"; }

    static void write(const std::filesystem::path& path, const std::vector<std::string>& lines) {
        std::ofstream(path, std::ios::binary) << cp932_file(lines);
    }

  private:
    std::filesystem::path previous_folder_;
    std::filesystem::path root_;
};

TEST_F(LoadStages, ThePlayersFolderComesFirst) {
    std::vector<std::string> moved = walled_block();
    moved[1] = "#......S.#";
    write(here() / "lumodat.dat", moved);
    write(program() / "lumodat.dat", walled_block());
    load_stages();
    EXPECT_EQ(at(start_pos[1]), std::pair(8, 2));
    EXPECT_EQ(stage_map[2][8][1], CELL_START);
}

TEST_F(LoadStages, TheProgramsFolderIsTheFallBack) {
    write(program() / "lumodat.dat", walled_block());
    load_stages();
    EXPECT_EQ(at(start_pos[6]), std::pair(3, 2));
    EXPECT_EQ(stage_map[4][8][6], CELL_COUPLE);
}

TEST_F(LoadStages, WithoutAFileTheProgramEndsNamingBothFolders) {
    const auto load_headless = [] {
        // No display, so the message goes to stderr instead of waiting for a click.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        load_stages();
    };
    EXPECT_EXIT(load_headless(), ::testing::ExitedWithCode(1),
                "lumodat\\.dat(.|\n)*" + literally(here().string() + "/\n") +
                    literally(program().string() + "/"));
}

} // namespace
} // namespace lanzette
