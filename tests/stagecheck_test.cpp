/*
 * Runs lanzette-stagecheck on stage files written for each test and checks its exit status and the
 * lines it prints. The drawings become bytes, fixture writes them to disk, run_stagecheck passes
 * the path to the program, and problems_of cuts off the map so that the problems remain. Status 0
 * goes with at most warnings, 1 with a stage fault, and 2 with a file that cannot be read or a
 * wrong command line. The last tests call read_stages directly and search the stages for the
 * fewest presses that clear them. Fixtures of one name overwrite each other, so tests that run at
 * the same time need different names.
 */
#include "program_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <queue>
#include <sstream>

#include "stage/cp932.h"
#include "stage/stage_file.h"
#include "stage_pictures.h"

namespace lanzette {
namespace {

// The program prints the rows of each stage and then one line for its start, so with 32 rows the
// map takes 6 * 33 = 198 lines and the problems begin at index 198. A file of two blocks still
// gives one such map.
constexpr int MAP_LINES = STAGE_COUNT * (BOARD_ROWS + 1);

const std::string SHIPPED = std::string(LANZETTE_SOURCE_DIR) + "/assets/lumodat.dat";

using CheckRun = ProgramRun;

CheckRun run_stagecheck(const std::string& arguments) {
    return run_program("lanzette-stagecheck", arguments);
}

std::vector<std::string> problems_of(const CheckRun& run) {
    // A run that stopped before the end of the map gives back all its lines, so a failed
    // comparison shows what was printed, and the iterators below stay in range. Exactly 198 lines
    // give an empty list.
    if (run.lines.size() < MAP_LINES) return run.lines;
    return {run.lines.begin() + MAP_LINES, run.lines.end()};
}

std::string fixture(const std::string& name, const std::string& bytes) {
    const std::filesystem::path folder =
        std::filesystem::path(LANZETTE_BUILD_DIR) / "tests" / "fixtures" / "stages";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (name + ".dat");
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the program gets the path. Binary mode keeps the line ends as the case gives them.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string read_bytes(const std::string& path) {
    const platform::FileBytes file = read_stage_file(path);
    // ASSERT returns without a value, so it cannot stand in a function that returns a string.
    // After a fault the test counts as failed but goes on with the bytes it has.
    EXPECT_EQ(file.fault, platform::FileFault::none) << path;
    return file.bytes;
}

TEST(StageCheck, ACleanFilePrintsTheStagesAndExitsZero) {
    const CheckRun run = run_stagecheck(fixture("clean", cp932_file(walled_block())));
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), static_cast<std::size_t>(MAP_LINES));
    // The drawing is 10 characters wide and the program fills the row up to 40 columns with 30
    // dots.
    EXPECT_EQ(run.lines[0], "##########" + std::string(30, '.'));
    EXPECT_EQ(run.lines[3], "#......*.#" + std::string(30, '.'));
    // Index 32 is the line after the 32 rows of stage 1. The column comes before the row.
    EXPECT_EQ(run.lines[32], "start 3 2");
    EXPECT_EQ(run.lines[MAP_LINES - 1], "start 3 2");
}

// What the game refuses, or a stage that cannot be cleared: exit status 1.
TEST(StageCheck, ReportsEachProblemWithItsStageRowAndColumn) {
    struct Case {
        const char* name;
        int stage;
        std::vector<std::pair<int, std::string>> rows; // replaced rows of that stage
        std::string problem;
    };
    // Each case breaks one thing, so that one problem comes out. In couple_walled_in the ☆ at
    // column 8 of row 4 has walls at columns 7 and 9 and above and below it: it exists, but no
    // step gets there. In open_to_the_right row 3 is free up to column 40 while rows 2 and 4 are
    // walls to the same column, so the arrow can leave only at that end.
    const Case cases[] = {
        {"no_start", 3, {{2, "#........#"}}, "stage 3: no Ｓ"},
        {"no_couple", 4, {{4, "#........#"}}, "stage 4: no ☆"},
        {"couple_walled_in",
         5,
         {{3, "#......#.#"}, {4, "#.....#*##"}},
         "stage 5: no ☆ reachable from the start"},
        {"hole_in_top_wall",
         6,
         {{1, "####.#####"}},
         "stage 6: row 1 column 5: a step from here leaves the board"},
        {"open_to_the_right",
         1,
         {{2, "#.S......#" + std::string(30, '#')},
          {3, "#" + std::string(39, '.')},
          {4, "#......*.#" + std::string(30, '#')}},
         "stage 1: row 3 column 40: a step from here leaves the board"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = walled_block();
        for (const auto& [row, picture] : c.rows)
            lines[(c.stage - 1) * BOARD_ROWS + row - 1] = picture;
        const CheckRun run = run_stagecheck(fixture(c.name, cp932_file(lines)));
        EXPECT_EQ(run.status, 1) << c.name;
        // The whole list is compared, so a further problem that follows from the first would fail
        // the case too.
        EXPECT_EQ(problems_of(run), std::vector<std::string>{c.problem}) << c.name;
    }
}

// What the game reads and plays all the same is a warning and leaves the exit status 0: text
// after the 40th character, a second Ｓ, a stage of a later block without Ｓ, a file cut short.
TEST(StageCheck, WarnsOfWhatTheGamePlaysAndExitsZero) {
    std::vector<std::string> long_line = walled_block();
    // Ten walls and 32 spaces are 42 characters but 84 bytes in CP932; the warning counts
    // characters. The walls stay in place, so the stage remains closed.
    long_line[4] = "##########" + std::string(32, '.');
    std::vector<std::string> two_starts = walled_block();
    // Index 34 is row 3 of stage 2, below the Ｓ that is already in row 2. The warning names the
    // one in row 2, so the later Ｓ is the start.
    two_starts[BOARD_ROWS + 2] = "#...S....#";
    std::vector<std::string> third_without_start = walled_block();
    // Row 2 of stage 3, which held its Ｓ. This block goes after an intact one, so there is an
    // earlier start to keep; in a first block the same gap is a problem with status 1.
    third_without_start[2 * BOARD_ROWS + 1] = "#........#";
    std::vector<std::string> cut_short = walled_block();
    // The last line is an empty one, so no stage loses a wall and the line count is the only thing
    // to warn of.
    cut_short.pop_back();
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {cp932_file(long_line),
         {"stage 1: row 5: warning: line 5 has 42 characters, more than 40; the game ignores "
          "those after the 40th"}},
        {cp932_file(two_starts),
         {"stage 2: row 2 column 3: warning: more than one Ｓ; this one is not the start"}},
        {cp932_file(walled_block()) + cp932_file(third_without_start),
         {"stage 3: warning: no Ｓ; the start stays at column 3 row 2 from an earlier block"}},
        {cp932_file(cut_short),
         {"file: warning: 191 lines, not a whole number of 192-line blocks; the game reads "
          "the missing lines as empty"}},
    };
    for (const auto& [bytes, problems] : cases) {
        const CheckRun run = run_stagecheck(fixture("warnings", bytes));
        EXPECT_EQ(run.status, 0) << problems[0];
        EXPECT_EQ(problems_of(run), problems);
    }
}

// One fault that the game refuses among warnings still gives exit status 1.
TEST(StageCheck, AProblemAmongWarningsExitsOne) {
    std::vector<std::string> lines = walled_block();
    lines[BOARD_ROWS + 2] = "#...S....#";
    // Index 3 * 32 + 3 = 99 is row 4 of stage 4, which held the ☆. The expected list has the
    // warning for stage 2 before this problem, in stage order.
    lines[3 * BOARD_ROWS + 3] = "#........#";
    const CheckRun run = run_stagecheck(fixture("mixed", cp932_file(lines)));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(problems_of(run),
              (std::vector<std::string>{
                  "stage 2: row 2 column 3: warning: more than one Ｓ; this one is not the start",
                  "stage 4: no ☆"}));
}

// The game ignores blank lines after the last whole block, so the checker does too.
TEST(StageCheck, BlankLinesAfterTheLastBlockAreNoProblem) {
    // These add line ends in several forms but no characters. The messages give the size, since
    // the line ends themselves would not be readable there.
    for (const std::string extra : {"\r\n", "\r\n\r\n\r\n", "\n\r", "\r"}) {
        const CheckRun run =
            run_stagecheck(fixture("blank_lines", cp932_file(walled_block()) + extra));
        EXPECT_EQ(run.status, 0) << extra.size();
        EXPECT_EQ(problems_of(run), std::vector<std::string>{}) << extra.size();
    }
}

// The hint comes first: every other problem of such a file follows from its encoding.
TEST(StageCheck, ReportsAFileSavedAsUtf8FirstWithAHintToSaveItAsCp932) {
    std::vector<std::string> only_start_in_utf8 = walled_block();
    // Takes the CP932 Ｓ out of stage 1; the third case then adds one in UTF-8 after the block.
    // That case and the fourth hold a single UTF-8 glyph among CP932 text, so one glyph must be
    // enough for the hint.
    only_start_in_utf8[1] = "#.";
    const std::pair<std::string, std::string> cases[] = {
        {"\xEF\xBB\xBF" + cp932_file(walled_block()),
         "file: warning: UTF-8 text with a byte-order mark, not CP932; save it as CP932 "
         "(Shift_JIS)"},
        {utf8_file(walled_block()),
         "file: warning: UTF-8 text (□ in UTF-8), not CP932; save it as CP932 (Shift_JIS)"},
        {cp932_file(only_start_in_utf8) + utf8_file({"S"}),
         "file: warning: UTF-8 text (Ｓ in UTF-8), not CP932; save it as CP932 (Shift_JIS)"},
        {cp932_file(walled_block()) + utf8_file({"*"}),
         "file: warning: UTF-8 text (☆ in UTF-8), not CP932; save it as CP932 (Shift_JIS)"},
    };
    for (const auto& [bytes, problem] : cases) {
        const CheckRun run = run_stagecheck(fixture("utf8", bytes));
        // Only with a second problem does it mean anything that the hint is first. The check also
        // keeps front() from being called on an empty list.
        ASSERT_GT(problems_of(run).size(), 1u) << problem;
        EXPECT_EQ(problems_of(run).front(), problem);
    }
    // A whole file in UTF-8 has no Ｓ that the game can read: the game refuses it.
    EXPECT_EQ(run_stagecheck(fixture("utf8", utf8_file(walled_block()))).status, 1);
}

// A file in UTF-16 reads as lines of stray bytes without Ｓ; the hint comes before all of them.
TEST(StageCheck, ReportsAFileSavedAsUtf16FirstWithAHintToSaveItAsCp932) {
    const std::pair<Utf16Form, std::string> cases[] = {
        {Utf16Form::little_endian_marked, "UTF-16 text with a little-endian byte-order mark"},
        {Utf16Form::big_endian_marked, "UTF-16 text with a big-endian byte-order mark"},
        {Utf16Form::little_endian, "UTF-16 text (zero bytes between the characters' bytes)"},
        {Utf16Form::big_endian, "UTF-16 text (zero bytes between the characters' bytes)"},
    };
    for (const auto& [form, text] : cases) {
        const CheckRun run = run_stagecheck(fixture("utf16", utf16_file(walled_block(), form)));
        EXPECT_EQ(run.status, 1) << text;
        ASSERT_GT(problems_of(run).size(), 1u) << text;
        EXPECT_EQ(problems_of(run).front(),
                  "file: warning: " + text + ", not CP932; save it as CP932 (Shift_JIS)");
    }
}

// A FIFO would have the checker wait forever: timeout ends it then.
TEST(StageCheck, ExitsTwoForWhatIsNoRegularFileOrTooLarge) {
    const std::filesystem::path folder =
        std::filesystem::path(LANZETTE_BUILD_DIR) / "tests" / "fixtures" / "unreadable";
    // Neither mkfifo nor create_symlink replaces an existing name, so what an earlier run left
    // behind would make them fail.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path fifo = folder / "fifo.dat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path device = folder / "device.dat";
    // The expected reason speaks of a device, so the program has to judge what the link leads to
    // and not the link.
    std::filesystem::create_symlink("/dev/null", device);
    const std::filesystem::path large = folder / "large.dat";
    std::ofstream(large, std::ios::binary) << cp932_file(walled_block());
    // One byte over the limit. The file begins with a good block, so its size is the only reason
    // to refuse it.
    std::filesystem::resize_file(large, STAGE_FILE_LIMIT + 1);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {fifo, "it is a FIFO (named pipe), not a regular file"},
        {device, "it is a device, not a regular file"},
        {large, "it is larger than 16 MiB"},
        {folder, "it is a directory, not a regular file"},
        {folder / "missing.dat", "there is no such file"},
    };
    for (const auto& [path, reason] : cases) {
        // If the program waits on the FIFO, which nobody writes to, timeout stops it after 20
        // seconds and exits with 124, so the status check fails and the test run goes on.
        const CheckRun run =
            run_command("timeout 20 " + program_command("lanzette-stagecheck", path.string()));
        EXPECT_EQ(run.status, 2) << path;
        EXPECT_EQ(run.lines,
                  (std::vector<std::string>{"lanzette-stagecheck: cannot read " + path.string(),
                                            "  " + reason}));
    }
}

TEST(StageCheck, ExitsTwoWhenThereIsNoFileToRead) {
    const std::string missing = std::string(LANZETTE_BUILD_DIR) + "/no-such-stage-file.dat";
    // An option that merely begins like --help gets the usage line and status 2: options have to
    // match whole.
    const std::pair<std::string, std::string> cases[] = {
        {missing, "lanzette-stagecheck: cannot read " + missing},
        {LANZETTE_BUILD_DIR, std::string("lanzette-stagecheck: cannot read ") + LANZETTE_BUILD_DIR},
        {"", "usage: lanzette-stagecheck FILE"},
        {"--helpful", "usage: lanzette-stagecheck FILE"},
    };
    for (const auto& [arguments, message] : cases) {
        const CheckRun run = run_stagecheck(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        ASSERT_FALSE(run.lines.empty()) << arguments;
        EXPECT_EQ(run.lines[0], message);
    }
}

// --help and --version are answered, not read as files.
TEST(StageCheck, AnswersHelpAndVersion) {
    const CheckRun help = run_stagecheck("--help");
    EXPECT_EQ(help.status, 0);
    ASSERT_FALSE(help.lines.empty());
    EXPECT_EQ(help.lines[0], "usage: lanzette-stagecheck FILE");
    const CheckRun version = run_stagecheck("--version");
    EXPECT_EQ(version.status, 0);
    // LANZETTE_VERSION must be a string literal, as it is joined to the text before it at compile
    // time.
    EXPECT_EQ(version.lines, std::vector<std::string>{"lanzette-stagecheck " LANZETTE_VERSION});
}

TEST(ShippedStages, AreClean) {
    const CheckRun run = run_stagecheck(SHIPPED);
    EXPECT_EQ(run.status, 0);
    // Status 0 alone would let warnings pass; the empty list rules them out.
    EXPECT_EQ(problems_of(run), std::vector<std::string>{});
}

TEST(ShippedStages, AreTheirDrawingsInCp932WithCrlf) {
    const std::string bytes = read_bytes(SHIPPED);
    std::string decoded;
    for (const std::string& character : decode_cp932(bytes))
        decoded += character;
    std::string drawings =
        read_bytes(std::string(LANZETTE_SOURCE_DIR) + "/tools/generators/stages/lumodat.txt");
    std::string expected;
    // Going byte by byte is enough, because no byte within a longer UTF-8 character equals '\n'.
    // The drawings need bare LF line ends: CRLF would become CR CR LF here and fail the
    // comparison.
    for (const char c : drawings)
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(decoded, expected);
    StageMap map{};
    StartTable starts{};
    EXPECT_EQ(read_stages(bytes, map, starts).line_count, LINES_PER_BLOCK);
}

// Every press starts with at least seven steps of stamina, so presses of up to seven steps never
// tire the arrow; between presses the idle spin offers every direction. Gives the fewest such
// presses from the start to the couple, or nothing when the couple cannot be reached.
std::optional<int> fewest_safe_presses(const StageMap& map, StartPos start, int stage) {
    constexpr int SAFE_STEPS = 7;
    // Changes of column and row for up, right, down and left. The column is first here, while
    // presses and map take the row first.
    constexpr int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // The fewest presses to each cell, or -1 while it is not reached. The extra row and column let
    // the indexes start at 1, as in the map.
    std::vector<std::vector<int>> presses(BOARD_ROWS + 1, std::vector<int>(BOARD_COLUMNS + 1, -1));
    std::queue<std::pair<int, int>> pending;
    presses[start.y][start.x] = 0;
    pending.push({start.x, start.y});
    // A breadth-first search: cells leave the queue in order of their presses, so the first ☆ met
    // is reached with the fewest.
    while (!pending.empty()) {
        const auto [x, y] = pending.front();
        pending.pop();
        for (const auto& step : STEPS) {
            for (int taken = 1; taken <= SAFE_STEPS; ++taken) {
                const int column = x + step[0] * taken;
                const int row = y + step[1] * taken;
                if (row < 1 || row > BOARD_ROWS || column < 1 || column > BOARD_COLUMNS) break;
                const int16_t code = map[row][column][stage];
                // Touching the couple is enough; the press need not end on its cell.
                if (code == CELL_COUPLE) return presses[y][x] + 1;
                if (code == CELL_WALL) break;
                // This cell was reached before with no more presses, so it is not queued again.
                // The arrow can still pass over it, so the cells beyond must be tried: a break
                // here would miss them.
                if (presses[row][column] >= 0) continue;
                presses[row][column] = presses[y][x] + 1;
                pending.push({column, row});
            }
        }
    }
    return std::nullopt;
}

TEST(ShippedStages, ClearWithSafePressesAndGetLongerStageByStage) {
    StageMap map{};
    StartTable starts{};
    read_stages(read_bytes(SHIPPED), map, starts);
    int previous = 0;
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        const std::optional<int> presses = fewest_safe_presses(map, starts[stage], stage);
        ASSERT_TRUE(presses.has_value()) << "stage " << stage;
        // Each stage must need strictly more presses than the one before; an equal number fails.
        EXPECT_GT(*presses, previous) << "stage " << stage;
        previous = *presses;
    }
}

TEST(StageClearing, PressesTakeAtMostSevenStepsAndStopAtWalls) {
    // From Ｓ at column 2 to ☆ at column 10 is eight steps. The walls above and below leave no
    // other way.
    std::vector<std::string> rows = {"#########", "#S.......*", "#########"};
    // Empty lines fill the stage up to its 32 rows; without them the next stage's drawing would
    // fall into this one.
    rows.resize(BOARD_ROWS);
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> block;
        for (int stage = 1; stage <= STAGE_COUNT; ++stage)
            block.insert(block.end(), rows.begin(), rows.end());
        return block;
    }();
    StageMap map{};
    StartTable starts{};
    read_stages(cp932_file(lines), map, starts);
    EXPECT_EQ(fewest_safe_presses(map, starts[1], 1), 2); // eight steps: one press is not enough
    // Row 2, column 5 of stage 1: only columns 3 and 4 are now within reach, and the search runs
    // out of cells.
    map[2][5][1] = CELL_WALL;
    EXPECT_EQ(fewest_safe_presses(map, starts[1], 1), std::nullopt);
}

} // namespace
} // namespace lanzette
