/*
 * Checks how CP932 stage files become the maps and start positions of six stages, each 40 columns
 * by 32 rows. The StageFile tests hand bytes or paths directly to the decoder, the stage reader
 * and the file reader, and compare maps, starts, reports and faults. The LoadStages tests place
 * files in the current folder and in the folder named by app_path, then run the whole load, which
 * fills the globals stage_map and start_pos. Loads expected to end the program run in a death
 * test's child process, where the exit status and the message are matched.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "program_run.h"
#include "stage/cp932.h"
#include "stage/load_stages.h"
#include "stage/stage_file.h"
#include "stage_pictures.h"
#include "state/game_state.h"

namespace lanzette {
namespace {

// U+FFFD in UTF-8, which decode_cp932 gives for a bad byte and also for a whole pair that has no
// character assigned.
const std::string REPLACEMENT = "\xEF\xBF\xBD";

// The result of one read. Map and starts begin zeroed, so a start of (0, 0) means that none was
// found; real cells count from 1.
struct Loaded {
    StageMap map{};
    StartTable starts{};
    StageFileReport report;
};

// Reads over what is already there, as the game does.
void read_into(Loaded& loaded, const std::string& bytes) {
    loaded.report = read_stages(bytes, loaded.map, loaded.starts);
}

// Reads into a fresh, zeroed map. Tests about what a read leaves alone use read_into on a filled
// one instead.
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
    // No picture in these tests puts a start at (5, 5), so finding it after a read proves that the
    // start was not touched.
    loaded.starts.fill({5, 5});
    return loaded;
}

// Turns one map row back into the notation of the pictures. The cell code is the index into
// ".#S*", so it must lie between 0 and 3. Rows, columns and stages count from 1, and the map is
// indexed row first, then column, then stage.
std::string row_picture(const StageMap& map, int stage, int row) {
    std::string picture;
    for (int column = 1; column <= BOARD_COLUMNS; ++column)
        picture += ".#S*"[map[row][column][stage]];
    return picture;
}

// Fills a short picture with empty cells up to the full width: "#S*" gets 37 dots. A picture
// longer than 40 would be cut.
std::string padded(std::string picture) {
    picture.resize(BOARD_COLUMNS, '.');
    return picture;
}

// Gives column first, then row, the reverse of the map's index order: a start at (8, 2) is the
// cell map[2][8][stage]. A pair can be compared and printed by the test macros.
std::pair<int, int> at(StartPos start) {
    return {start.x, start.y};
}

// A regular expression that matches the text as it is.
std::string literally(const std::string& text) {
    std::string pattern;
    for (const char c : text) {
        // Puts a backslash before each character with a special meaning, so "lumodat.dat" becomes
        // "lumodat\.dat". Other bytes, including those of Japanese text, pass unchanged.
        if (std::string_view(".[]{}()\\*+?^$|").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    return pattern;
}

TEST(StageFile, ShortAndEmptyLinesLeaveTheirMissingColumnsEmpty) {
    std::vector<std::string> lines = walled_block();
    lines[0] = "#S*";
    // Emptying row 2 also removes the block's usual start at (3, 2). Otherwise that one, being
    // later, would win over the S in row 1.
    lines[1] = "";
    // Starting from walls shows that missing columns are written as empty, not merely left alone.
    Loaded loaded = filled_with_walls();
    read_into(loaded, cp932_file(lines));
    EXPECT_EQ(row_picture(loaded.map, 1, 1), padded("#S*"));
    EXPECT_EQ(row_picture(loaded.map, 1, 2), padded(""));
    EXPECT_EQ(at(loaded.starts[1]), std::pair(2, 1));
}

TEST(StageFile, CharactersAfterTheFortiethAreNotCells) {
    std::vector<std::string> lines = walled_block();
    // Index 34 is stage 2, row 3, because each stage takes 32 lines. The S and the * are
    // characters 41 and 42: neither becomes a cell, and the S does not move the start from (3, 2).
    lines[34] = std::string(39, '.') + "#S*";
    const Loaded loaded = read(cp932_file(lines));
    EXPECT_EQ(row_picture(loaded.map, 2, 3), std::string(39, '.') + "#");
    EXPECT_EQ(at(loaded.starts[2]), std::pair(3, 2));
    // A LongLine holds the line of the file, the stage, the row and the length in characters, the
    // first three counted from 1.
    EXPECT_EQ(loaded.report.long_lines, (std::vector<LongLine>{{35, 2, 3, 42}}));
}

TEST(StageFile, FortyDoubleByteCharactersMakeAFullLine) {
    std::vector<std::string> lines = walled_block();
    // Each picture character is written as two bytes, so this line has 80 bytes but 40 characters.
    // The limit counts characters, and the S in column 40 is still a cell.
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
        // Stage 3 starts at index 64, so row 2 is index 65. The block's own start at (3, 2)
        // remains unless the case replaces row 2.
        lines[2 * BOARD_ROWS + c.row - 1] = c.picture;
        const Loaded loaded = read(cp932_file(lines));
        EXPECT_EQ(at(loaded.starts[3]), c.start) << c.picture;
        EXPECT_EQ(row_picture(loaded.map, 3, c.row), padded(c.picture));
        // A start that loses stays on the map as a start cell; only the entry in the start table
        // moves on.
        EXPECT_EQ(loaded.map[2][3][3], CELL_START) << c.picture;
    }
}

TEST(StageFile, ALaterBlockWinsAndAStageWithoutStartKeepsItsEarlierOne) {
    std::vector<std::string> lines = walled_block();
    std::vector<std::string> second = walled_block();
    second[1] = "#......S.#";
    // Stage 2, row 2 of the second block, now without an S. The map takes the new row, but the
    // start table keeps (3, 2) from the first block, where the map no longer shows a start.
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
        // Taken before the read, so that the whole map can be compared: blank lines alone must not
        // count as a block that empties it.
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
    // The line ends take turns, so a splitter that missed or doubled one kind would shift the
    // later rows. Stage 6's start lies near the end of the file and would show such a shift.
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
    // cp932_file ends its lines with CRLF unless told otherwise, so two bytes are the last line
    // end.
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
    // Five lines after the 192 of a whole block. The "#" in the third makes this a real block, so
    // everything it lacks, stages 2 to 6 included, is read as empty. The blank lines at its end
    // still count towards the 197.
    lines.insert(lines.end(), {"#*#", "", "#", "", ""});
    const Loaded loaded = read(cp932_file(lines));
    EXPECT_EQ(row_picture(loaded.map, 1, 1), padded("#*#"));
    EXPECT_EQ(row_picture(loaded.map, 1, 3), padded("#"));
    for (int row = 4; row <= BOARD_ROWS; ++row)
        EXPECT_EQ(row_picture(loaded.map, 1, row), padded("")) << row;
    for (int stage = 2; stage <= STAGE_COUNT; ++stage)
        EXPECT_EQ(row_picture(loaded.map, stage, 1), padded("")) << stage;
    // The partial block has no S, so the start comes from the first block although the map is now
    // empty there.
    EXPECT_EQ(at(loaded.starts[1]), std::pair(3, 2));
    EXPECT_EQ(loaded.report.line_count, 197);
}

TEST(StageFile, DecodesEachBadByteAsOneCharacter) {
    struct Case {
        std::string bytes;
        std::vector<std::string> characters;
    };
    // A lead byte takes the next byte with it only when that is a valid trail byte; otherwise it
    // counts alone and the next byte is decoded afresh. In "\x81\x20" the space therefore
    // survives, while "\x81\x81\xA0" gives one pair and then a single bad byte.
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
    // By column: 0x80 is 1, the wall 2, 0xFD 3, the lone 0x81 4, the space 5, the S 6, and the
    // last 0x81 is 7, since the CR after it is no trail byte. Everything but the wall and the
    // start reads as empty.
    const std::string line = "\x80" + cp932_line("#") + "\xFD\x81\x20" + cp932_line("S") + "\x81";
    const Loaded loaded = read(line + "\r\n");
    EXPECT_EQ(row_picture(loaded.map, 1, 1), padded(".#...S."));
    EXPECT_EQ(at(loaded.starts[1]), std::pair(6, 1));
}

TEST(StageFile, ALeadAndTrailBytePairIsOneColumnEvenWhereNoCharacterIsAssigned) {
    struct Case {
        std::string bytes; // put before a wall
        int wall_column;
    };
    // The wall's column tells how many characters the bytes before it made: column 2 means one,
    // column 3 means two.
    const Case cases[] = {
        {"\x85\x40", 2}, // an unassigned code
        {"\xEB\x9F", 2}, // another, with a trail byte above 0x7F
        {"\xFC\xFC", 2}, // the highest lead and trail bytes
        {"\xF0\x40", 2}, // the user-defined area, which converts
        {"\x81\x7F", 3}, // 0x7F is no trail byte: two characters
        {"\x9F\x3F", 3}, // nor is 0x3F
        {"\xA0\x40", 3}, // 0xA0 leads nothing
        {"\xEB ", 3},    // a lead byte without a trail byte is one of its own
    };
    for (const Case& c : cases) {
        const Loaded loaded = read(c.bytes + cp932_line("#S") + "\r\n");
        std::string expected(c.wall_column - 1, '.');
        EXPECT_EQ(row_picture(loaded.map, 1, 1), padded(expected + "#S")) << c.wall_column;
        EXPECT_EQ(at(loaded.starts[1]), std::pair(c.wall_column + 1, 1)) << c.wall_column;
    }
    // An unassigned pair gives one replacement character, not two, and the next pair is still
    // decoded from its proper first byte.
    EXPECT_EQ(decode_cp932("\x85\x40\x81\xA0"), (std::vector<std::string>{REPLACEMENT, "□"}));
}

TEST(StageFile, ALongLineIsCountedToItsEndInCharacters) {
    // Single-byte, double-byte and unassigned characters after the fortieth.
    std::string tail;
    // Each turn adds three characters in five bytes, so the line has 40 + 150000 characters. A
    // count of bytes, or one that stopped at column 40, would differ.
    for (int i = 0; i < 50000; ++i)
        tail += "a" + cp932_line("#") + "\x85\x40";
    std::vector<std::string> lines = walled_block();
    lines[BOARD_ROWS] = std::string(39, '.') + "S" + tail;
    // Walls throughout row 2 remove the block's usual start, which leaves the S in column 40 of
    // row 1 as the last one. The lone lead byte is character 41 and makes this line too long as
    // well.
    lines[BOARD_ROWS + 1] = std::string(40, '#') + "\x81";
    const Loaded loaded = read(cp932_file(lines));
    EXPECT_EQ(row_picture(loaded.map, 2, 1), std::string(39, '.') + "S");
    EXPECT_EQ(at(loaded.starts[2]), std::pair(40, 1));
    EXPECT_EQ(loaded.report.long_lines,
              (std::vector<LongLine>{{33, 2, 1, 40 + 3 * 50000}, {34, 2, 2, 41}}));
}

TEST(StageFile, TheFileEndsInsideABlockOnlyWhenLinesOtherThanBlankOnesFollowTheLastBlock) {
    struct Case {
        std::string after; // what follows one whole block
        bool inside;
        int lines;
    };
    const Case cases[] = {
        {"", false, 192},
        {"\r\n\r\n", false, 194},
        {"\n\r", false, 194},
        {cp932_line("#") + "\r\n", true, 193},
        {"\r\n" + cp932_line("#"), true, 194},
        {cp932_file(walled_block()) + "\r\n", false, 385},
        {std::string(LINES_PER_BLOCK, '\n'), false, 384}, // a whole block of blank lines is one
    };
    for (const Case& c : cases) {
        const Loaded loaded = read(cp932_file(walled_block()) + c.after);
        EXPECT_EQ(loaded.report.ends_inside_a_block, c.inside) << c.lines;
        EXPECT_EQ(loaded.report.line_count, c.lines);
    }
    // A whole block of blank lines is read like any other: it empties the map, yet stage 1 keeps
    // its start at (3, 2) because the block has no S to replace it.
    EXPECT_EQ(at(read(cp932_file(walled_block()) + std::string(LINES_PER_BLOCK, '\n')).starts[1]),
              std::pair(3, 2));
    EXPECT_EQ(read(cp932_file(walled_block()) + std::string(LINES_PER_BLOCK, '\n')).map[2][3][1],
              CELL_EMPTY);
}

// Things that a path can name other than a regular stage file.
enum class Thing { missing, fifo, device, directory, too_large, socket };

// Puts the given thing at the path in place of whatever was there, so one path can serve case
// after case. A failed ASSERT here returns only from this function, and the calling test goes on.
// The path needs a parent folder, which the socket case enters.
void make(const std::filesystem::path& path, Thing thing) {
    std::filesystem::remove_all(path);
    switch (thing) {
    case Thing::missing:
        break;
    case Thing::fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
        break;
    case Thing::device:
        // Empty, so that a reader that takes it for a file fails a test instead of filling memory.
        std::filesystem::create_symlink("/dev/null", path);
        break;
    case Thing::directory:
        std::filesystem::create_directory(path);
        break;
    case Thing::too_large:
        std::ofstream(path, std::ios::binary) << cp932_file(walled_block());
        // One byte over the limit, with a valid block at the front, so that only the size can be
        // the reason to refuse it.
        std::filesystem::resize_file(path, STAGE_FILE_LIMIT + 1);
        break;
    case Thing::socket: {
        // A socket's address holds few bytes: bind it by its bare name, from its own folder.
        const std::filesystem::path previous = std::filesystem::current_path();
        // The current folder belongs to the whole process. It is put back before the ASSERT below,
        // which would otherwise return with the tests still in the wrong folder.
        std::filesystem::current_path(path.parent_path());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.filename().c_str());
        const int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Closing the descriptor does not remove the socket's entry from the folder, so the path
        // still names a socket.
        close(fd);
        std::filesystem::current_path(previous);
        ASSERT_EQ(bound, 0) << path;
        break;
    }
    }
}

// Gives an empty folder below the build directory. Each test needs its own name, since whatever an
// earlier run left there is deleted first.
std::filesystem::path scratch_folder(const std::string& name) {
    const std::filesystem::path folder =
        std::filesystem::path(LANZETTE_BUILD_DIR) / "tests" / "stage_files" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(StageFile, OnlyARegularFileOfAtMostSixteenMebibytesIsRead) {
    const std::filesystem::path folder = scratch_folder("kinds");
    const std::pair<Thing, platform::FileFault> cases[] = {
        {Thing::missing, platform::FileFault::missing},
        {Thing::fifo, platform::FileFault::fifo},
        {Thing::device, platform::FileFault::device},
        {Thing::directory, platform::FileFault::directory},
        {Thing::too_large, platform::FileFault::too_large},
        {Thing::socket, platform::FileFault::not_regular},
    };
    // Would a FIFO be opened for reading and waited on, the alarm ends the tests.
    alarm(20);
    for (const auto& [thing, fault] : cases) {
        const std::filesystem::path path = folder / "lumodat.dat";
        make(path, thing);
        const platform::FileBytes file = read_stage_file(path);
        EXPECT_EQ(file.fault, fault) << static_cast<int>(thing);
        EXPECT_TRUE(file.bytes.empty()) << static_cast<int>(thing);
    }
    // The device that made a reader run out of memory.
    std::filesystem::remove(folder / "lumodat.dat");
    std::filesystem::create_symlink("/dev/zero", folder / "lumodat.dat");
    EXPECT_EQ(read_stage_file(folder / "lumodat.dat").fault, platform::FileFault::device);
    // A pending alarm would otherwise end the test program during some later test.
    alarm(0);

    const std::filesystem::path largest = folder / "largest.dat";
    const std::string block = cp932_file(walled_block());
    std::ofstream(largest, std::ios::binary) << block;
    // Exactly the limit is still accepted, while one byte more is refused above. Growing the file
    // leaves its first bytes alone, so they must still equal the block.
    std::filesystem::resize_file(largest, STAGE_FILE_LIMIT);
    const platform::FileBytes file = read_stage_file(largest);
    EXPECT_EQ(file.fault, platform::FileFault::none);
    ASSERT_EQ(file.bytes.size(), STAGE_FILE_LIMIT);
    EXPECT_EQ(file.bytes.substr(0, block.size()), block);
}

TEST(StageFile, AFileWithoutReadPermissionIsNotRead) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::filesystem::path path = scratch_folder("permission") / "lumodat.dat";
    std::ofstream(path, std::ios::binary) << cp932_file(walled_block());
    // Deleting a file depends on the permissions of its folder, so the next run can still clear
    // this one away.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_EQ(read_stage_file(path).fault, platform::FileFault::no_permission);
}

// Random files must read without touching memory outside the buffer or the map; run under
// AddressSanitizer this catches overreads in the decoder and the line splitter.
TEST(StageFile, RandomBytesReadSafely) {
    // The fixed seed makes every run read the same bytes, so a failing round can be repeated.
    std::mt19937 random(1224);
    const std::string pieces[] = {cp932_line("#"), cp932_line("S"), cp932_line("*"), "\r", "\n",
                                  "\r\n",          "\x81",          "\xFC"};
    for (int round = 0; round < 400; ++round) {
        // Every tenth round may reach nearly 40000 bytes and so get past the first stages; the
        // others stay below 600. A length of 0 is possible and gives an empty file.
        const std::size_t length = random() % (round % 10 == 0 ? 40000 : 600);
        std::string bytes;
        while (bytes.size() < length) {
            // About one step in three adds a meaningful piece. Bytes drawn singly would rarely
            // form walls, starts or broken pairs at line ends.
            if (random() % 3 == 0)
                bytes += pieces[random() % std::size(pieces)];
            else
                bytes += static_cast<char>(random());
        }
        const Loaded loaded = read(bytes);
        // Index 0 of each dimension is no real stage, row or column. The loops include it to catch
        // a write that is off by one, as those cells must stay empty.
        for (int stage = 0; stage <= STAGE_COUNT; ++stage) {
            StartPos last{};
            for (int row = 0; row <= BOARD_ROWS; ++row) {
                for (int column = 0; column <= BOARD_COLUMNS; ++column) {
                    const int16_t code = loaded.map[row][column][stage];
                    if (stage == 0 || row == 0 || column == 0) {
                        ASSERT_EQ(code, CELL_EMPTY);
                    }
                    ASSERT_TRUE(code >= CELL_EMPTY && code <= CELL_COUPLE);
                    // The loops go row by row and then by column, which is reading order, so the
                    // last start met is the one the start table must hold.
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

// Gives each test two folders: here(), made the current folder, and program(), named by app_path.
// Loading writes global state, so that is reset before and after each test, and the current folder
// is put back at the end.
class LoadStages : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_game_state();
        previous_folder_ = std::filesystem::current_path();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the running test, so that tests do not find each other's files.
        root_ = std::filesystem::path(LANZETTE_BUILD_DIR) / "tests" / "load_stages" / test->name();
        // A death test's child runs this again in the same folders: empty them, but keep
        // them, for the parent's current folder is one of them.
        for (const auto& folder : {here(), program()}) {
            std::filesystem::create_directories(folder);
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::remove_all(entry.path());
        }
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
    // Both folders get a valid file, and only the start of stage 1 differs: (8, 2) here against
    // (3, 2) beside the program. The start therefore tells which file was read.
    std::vector<std::string> moved = walled_block();
    moved[1] = "#......S.#";
    write(here() / "lumodat.dat", moved);
    write(program() / "lumodat.dat", walled_block());
    load_stages(CHECKER_ADVICE);
    EXPECT_EQ(at(start_pos[1]), std::pair(8, 2));
    EXPECT_EQ(stage_map[2][8][1], CELL_START);
}

TEST_F(LoadStages, TheProgramsFolderIsTheFallBack) {
    write(program() / "lumodat.dat", walled_block());
    load_stages(CHECKER_ADVICE);
    // Stage 6 is the last in a block, so its start and couple show that the file was read to its
    // end.
    EXPECT_EQ(at(start_pos[6]), std::pair(3, 2));
    EXPECT_EQ(stage_map[4][8][6], CELL_COUPLE);
}

TEST_F(LoadStages, WithoutAFileTheProgramEndsNamingBothFolders) {
    const auto load_headless = [] {
        // No display, so the message goes to stderr instead of waiting for a click.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        load_stages(CHECKER_ADVICE);
    };
    // The statement runs in a child process, so the removed display variables and the exit do not
    // touch the tests themselves. The message must list the current folder before the program's.
    EXPECT_EXIT(load_headless(), ::testing::ExitedWithCode(1),
                "lumodat\\.dat(.|\n)*" + literally(here().string() + "/\n") +
                    literally(program().string() + "/"));
}

// Runs the load in a child process that ends with status 0 when stage 1 starts at the given cell,
// 3 when not. An alarm ends a load that would wait forever.
[[noreturn]] void load_expecting_start(void (*load)(), std::pair<int, int> start) {
    alarm(20);
    load();
    // _Exit ends the child at once with this status, skipping the exit handlers and static
    // destructors that it shares with the test program.
    std::_Exit(at(start_pos[1]) == start ? 0 : 3);
}

// Runs the load in a child process that can only end by the program's end; no display, so the
// message goes to standard error instead of waiting for a click.
[[noreturn]] void load_headless(void (*load)()) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // An alarm ends the child by a signal, which does not match the expected exit status, so a
    // load that hangs fails the test.
    alarm(20);
    load();
    // Reached only when the load returns. Status 0 then fails the tests that expect the load to
    // end the program with 1.
    std::_Exit(0);
}

// The absolute path with links resolved, as the messages give it. The weak form also accepts a
// path that does not exist, which the missing case needs. For the device case the link leads to
// /dev/null, so that is the name expected.
std::string real(const std::filesystem::path& path) {
    return std::filesystem::weakly_canonical(path).string();
}

const char* thing_name(Thing thing) {
    // There is no default, so a compiler that checks switches over enums can point out a Thing
    // without a name.
    switch (thing) {
    case Thing::missing:
        return "missing";
    case Thing::fifo:
        return "fifo";
    case Thing::device:
        return "device";
    case Thing::directory:
        return "directory";
    case Thing::too_large:
        return "too large";
    case Thing::socket:
        return "socket";
    }
    return "";
}

// What the player reads for each kind of unreadable stage file.
const std::pair<Thing, std::string> REASONS[] = {
    {Thing::missing, "ファイルがありません。"},
    {Thing::fifo, "名前付きパイプ (FIFO) で、通常のファイルではありません。"},
    {Thing::device, "デバイスで、通常のファイルではありません。"},
    {Thing::directory, "フォルダで、ファイルではありません。"},
    {Thing::too_large, "16 MiB より大きく、ステージファイルではありません。"},
    {Thing::socket, "通常のファイルではありません。"},
};

TEST_F(LoadStages, WhatIsNoUsableFileHereFallsBackToTheProgramsFolder) {
    std::vector<std::string> moved = walled_block();
    moved[1] = "#......S.#";
    write(program() / "lumodat.dat", moved);
    for (const Thing thing :
         {Thing::fifo, Thing::device, Thing::directory, Thing::too_large, Thing::socket}) {
        // The oversized file holds a block that starts at (3, 2), while the program's file starts
        // at (8, 2). Status 0 therefore means that the program's file was read, not this one.
        make(here() / "lumodat.dat", thing);
        EXPECT_EXIT(load_expecting_start([] { load_stages(CHECKER_ADVICE); }, {8, 2}),
                    ::testing::ExitedWithCode(0), "")
            << thing_name(thing);
    }
}

TEST_F(LoadStages, WhenNeitherFolderServesTheMessageGivesEachReason) {
    const std::pair<Thing, Thing> cases[] = {
        {Thing::fifo, Thing::missing},      {Thing::device, Thing::directory},
        {Thing::too_large, Thing::fifo},    {Thing::socket, Thing::device},
        {Thing::missing, Thing::too_large},
    };
    // Looks up the player's text for a thing. One missing from REASONS would give an empty text,
    // and the match would then check less, so a new Thing needs an entry there.
    const auto reason = [](Thing thing) {
        for (const auto& [kind, text] : REASONS)
            if (kind == thing) return text;
        return std::string();
    };
    for (const auto& [mine, programs] : cases) {
        make(here() / "lumodat.dat", mine);
        make(program() / "lumodat.dat", programs);
        EXPECT_EXIT(
            load_headless([] { load_stages(CHECKER_ADVICE); }), ::testing::ExitedWithCode(1),
            literally("今のフォルダ: " + reason(mine) + "\nゲームのフォルダ: " + reason(programs)))
            << thing_name(mine) << ", " << thing_name(programs);
    }
}

TEST_F(LoadStages, AStageWithoutAStartEndsTheProgramNamingItAndTheChecker) {
    std::vector<std::string> two_without = walled_block();
    // Index 33 is row 2 of stage 2, and index 129 below is row 2 of stage 5. These rows hold the
    // only starts of their stages, hence "2、5".
    two_without[BOARD_ROWS + 1] = "#........#";
    two_without[4 * BOARD_ROWS + 1] = "#........#";
    struct Case {
        const char* name;
        std::string bytes;
        bool beside_the_program;
        std::string stages;
    };
    // An empty file and one of garbage are still regular files, so the load uses them instead of
    // turning to the program's folder. The garbage holds a single-byte S, which does not count as
    // a start: stage 1 is listed too.
    const Case cases[] = {
        {"empty", "", false, "1、2、3、4、5、6"},
        {"garbage", "\x12\x80 abc S\r\nxyz\xFF", false, "1、2、3、4、5、6"},
        {"two without", cp932_file(two_without), false, "2、5"},
        {"two without, beside the program", cp932_file(two_without), true, "2、5"},
    };
    for (const Case& c : cases) {
        // Both folders are cleared, so a file from the case before cannot be read in place of this
        // one.
        std::filesystem::remove_all(here() / "lumodat.dat");
        std::filesystem::remove_all(program() / "lumodat.dat");
        const std::filesystem::path used =
            (c.beside_the_program ? program() : here()) / "lumodat.dat";
        std::ofstream(used, std::ios::binary) << c.bytes;
        EXPECT_EXIT(load_headless([] { load_stages(CHECKER_ADVICE); }),
                    ::testing::ExitedWithCode(1),
                    literally("ステージ " + c.stages + " にスタートの「Ｓ」がありません。") +
                        "(.|\n)*" + literally("lanzette-stagecheck " + real(used) + "\n"))
            << c.name;
    }
}

// A file saved as UTF-8 or UTF-16 has no start that CP932 can read; the message says so before
// it names the stages, and the checker's package after the checker.
TEST_F(LoadStages, AFileSavedAsUtf8OrUtf16IsToldFirst) {
    std::vector<std::string> third_without = walled_block();
    // Index 65 is stage 3, row 2. The case with a UTF-8 mark in front of CP932 text uses this
    // block: the mark alone brings the hint about the encoding, while the other five stages still
    // find their starts.
    third_without[2 * BOARD_ROWS + 1] = "#........#";
    const std::string all = "1、2、3、4、5、6";
    struct Case {
        const char* name;
        std::string bytes;
        std::string encoding;
        std::string stages;
    };
    const Case cases[] = {
        {"UTF-8", utf8_file(walled_block()), "UTF-8", all},
        {"UTF-8 mark", "\xEF\xBB\xBF" + cp932_file(third_without), "UTF-8", "3"},
        {"UTF-16LE mark", utf16_file(walled_block(), Utf16Form::little_endian_marked), "UTF-16",
         all},
        {"UTF-16BE mark", utf16_file(walled_block(), Utf16Form::big_endian_marked), "UTF-16", all},
        {"UTF-16LE", utf16_file(walled_block(), Utf16Form::little_endian), "UTF-16", all},
        {"UTF-16BE", utf16_file(walled_block(), Utf16Form::big_endian), "UTF-16", all},
    };
    for (const Case& c : cases) {
        std::ofstream(here() / "lumodat.dat", std::ios::binary) << c.bytes;
        // The match fixes the order: first the encoding, then the stages without a start, and last
        // the note on the checker's package. Only the text between may vary.
        EXPECT_EXIT(load_headless([] { load_stages(CHECKER_ADVICE); }),
                    ::testing::ExitedWithCode(1),
                    literally("ランツェット: ステージファイルは " + c.encoding +
                              " で保存されているようです。\n"
                              "CP932 (Shift_JIS) で保存し直してください。\nステージ " +
                              c.stages + " にスタートの「Ｓ」がありません。\n") +
                        "(.|\n)*" +
                        literally("\n(lanzette-stagecheck は lanzette-tools "
                                  "パッケージにあります。)\n"))
            << c.name;
    }
}

TEST_F(LoadStages, StagesThatKeepAStartFromAnEarlierBlockStillPlay) {
    std::vector<std::string> second = walled_block();
    second[BOARD_ROWS + 1] = "#........#";
    struct Case {
        const char* name;
        std::vector<std::string> after; // the lines after a whole block
    };
    const Case cases[] = {
        {"later block", second},
        {"partial block", {"#*#", "", "#"}},
        {"blank lines", {"", ""}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a start can come only from this case's own file. The loads run
        // in the test process itself, so one that ended the program would end the tests with it.
        stage_map = {};
        start_pos = {};
        std::vector<std::string> lines = walled_block();
        lines.insert(lines.end(), c.after.begin(), c.after.end());
        write(here() / "lumodat.dat", lines);
        load_stages(CHECKER_ADVICE);
        for (int stage = 1; stage <= STAGE_COUNT; ++stage)
            EXPECT_EQ(at(start_pos[stage]), std::pair(3, 2)) << c.name << ", stage " << stage;
    }
}

TEST_F(LoadStages, ANamedFileIsReadInsteadOfTheOneHere) {
    write(here() / "lumodat.dat", walled_block());
    std::vector<std::string> moved = walled_block();
    moved[1] = "#......S.#";
    write(program() / "other stages.dat", moved);
    load_named_stage_file((program() / "other stages.dat").string(), CHECKER_ADVICE);
    EXPECT_EQ(at(start_pos[1]), std::pair(8, 2));
    // The usual start cell is empty in the named file, so the map too comes from there and not
    // from the file in the current folder.
    EXPECT_EQ(stage_map[2][3][1], CELL_EMPTY);
}

TEST_F(LoadStages, ANamedFileThatCannotBeReadEndsTheProgramWithoutFallingBack) {
    // Both usual files are valid. A load that fell back to either would return, and the child
    // would end with 0 instead of 1.
    write(here() / "lumodat.dat", walled_block());
    write(program() / "lumodat.dat", walled_block());
    const std::filesystem::path named = here() / "named.dat";
    for (const auto& [thing, reason] : REASONS) {
        make(named, thing);
        // The bare name is looked up in the current folder, which is here(); the message must
        // still give the full path.
        const auto load = [] { load_named_stage_file("named.dat", CHECKER_ADVICE); };
        EXPECT_EXIT(load_headless(load), ::testing::ExitedWithCode(1),
                    literally("ステージファイル " + real(named) + " を読めません。\n" + reason))
            << thing_name(thing);
    }
}

TEST_F(LoadStages, ANamedFileWithoutAStartIsNamedInTheMessage) {
    std::vector<std::string> lines = walled_block();
    // Index 161 is row 2 of stage 6, the only start of that stage.
    lines[5 * BOARD_ROWS + 1] = "#........#";
    write(here() / "named.dat", lines);
    const auto load = [] { load_named_stage_file("named.dat", CHECKER_ADVICE); };
    EXPECT_EXIT(load_headless(load), ::testing::ExitedWithCode(1),
                literally("ステージ 6 にスタートの「Ｓ」がありません。") + "(.|\n)*" +
                    literally("lanzette-stagecheck " + real(here() / "named.dat")));
}

// Each front end gives its own advice; one that asks for it hears of an empty file as empty.
TEST_F(LoadStages, TheFrontEndsAdviceEndsTheMessage) {
    // Static, so that the lambda below can use it without a capture; only a lambda without one
    // converts to the plain function pointer that load_headless takes. The path of the file takes
    // the place of each %s.
    static const StageFileAdvice advice{"check %s", "empty %s"};
    std::vector<std::string> no_start = walled_block();
    no_start[1] = "#........#";
    // With a text for empty files, the message gives that text and no list of stages, followed by
    // the usual check line. CHECKER_ADVICE, in the test above, lists all six stages for an empty
    // file.
    const std::pair<std::string, std::string> cases[] = {
        {"", "empty " + real(here() / "named.dat") + "\ncheck " + real(here() / "named.dat")},
        {cp932_file(no_start),
         "ステージ 1 にスタートの「Ｓ」がありません。\ncheck " + real(here() / "named.dat")},
    };
    for (const auto& [bytes, message] : cases) {
        std::ofstream(here() / "named.dat", std::ios::binary) << bytes;
        const auto load = [] { load_named_stage_file("named.dat", advice); };
        EXPECT_EXIT(load_headless(load), ::testing::ExitedWithCode(1), literally(message + "\n"))
            << message;
    }
}

} // namespace
} // namespace lanzette
