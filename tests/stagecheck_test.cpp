#include "program_run.h"

#include <gtest/gtest.h>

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

constexpr int MAP_LINES = STAGE_COUNT * (BOARD_ROWS + 1);

using CheckRun = ProgramRun;

CheckRun run_stagecheck(const std::string& arguments) {
    return run_program("lanzette-stagecheck", arguments);
}

std::vector<std::string> problems_of(const CheckRun& run) {
    if (run.lines.size() < MAP_LINES) return run.lines;
    return {run.lines.begin() + MAP_LINES, run.lines.end()};
}

std::string fixture(const std::string& name, const std::string& bytes) {
    const std::filesystem::path folder =
        std::filesystem::path(LANZETTE_BUILD_DIR) / "tests" / "fixtures" / "stages";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (name + ".dat");
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string read_bytes(const std::string& path) {
    const std::optional<std::string> bytes = read_stage_file(path);
    EXPECT_TRUE(bytes.has_value()) << path;
    return bytes.value_or("");
}

TEST(StageCheck, ACleanFilePrintsTheStagesAndExitsZero) {
    const CheckRun run = run_stagecheck(fixture("clean", cp932_file(walled_block())));
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), static_cast<std::size_t>(MAP_LINES));
    EXPECT_EQ(run.lines[0], "##########" + std::string(30, '.'));
    EXPECT_EQ(run.lines[3], "#......*.#" + std::string(30, '.'));
    EXPECT_EQ(run.lines[32], "start 3 2");
    EXPECT_EQ(run.lines[MAP_LINES - 1], "start 3 2");
}

TEST(StageCheck, ReportsEachProblemWithItsStageRowAndColumn) {
    struct Case {
        const char* name;
        int stage;
        std::vector<std::pair<int, std::string>> rows; // replaced rows of that stage
        std::string problem;
    };
    const Case cases[] = {
        {"no_start", 3, {{2, "#........#"}}, "stage 3: no Ｓ"},
        {"two_starts",
         2,
         {{3, "#...S....#"}},
         "stage 2: row 2 column 3: more than one Ｓ; this one is not the start"},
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
        {"long_line",
         1,
         {{5, "##########" + std::string(32, '.')}},
         "stage 1: row 5: line 5 has 42 characters, more than 40"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = walled_block();
        for (const auto& [row, picture] : c.rows)
            lines[(c.stage - 1) * BOARD_ROWS + row - 1] = picture;
        const CheckRun run = run_stagecheck(fixture(c.name, cp932_file(lines)));
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(problems_of(run), std::vector<std::string>{c.problem}) << c.name;
    }
}

TEST(StageCheck, ReportsALineCountThatIsNoWholeNumberOfBlocks) {
    const CheckRun run = run_stagecheck(fixture("extra_line", cp932_file(walled_block()) + "\r\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(problems_of(run),
              std::vector<std::string>{"file: 193 lines, not a whole number of 192-line blocks"});
}

TEST(StageCheck, ExitsTwoWhenThereIsNoFileToRead) {
    const std::string missing = std::string(LANZETTE_BUILD_DIR) + "/no-such-stage-file.dat";
    const std::pair<std::string, std::string> cases[] = {
        {missing, "lanzette-stagecheck: cannot read " + missing},
        {LANZETTE_BUILD_DIR, std::string("lanzette-stagecheck: cannot read ") + LANZETTE_BUILD_DIR},
        {"", "usage: lanzette-stagecheck FILE"},
    };
    for (const auto& [arguments, message] : cases) {
        const CheckRun run = run_stagecheck(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        ASSERT_FALSE(run.lines.empty()) << arguments;
        EXPECT_EQ(run.lines[0], message);
    }
}

const std::string SHIPPED = std::string(LANZETTE_SOURCE_DIR) + "/assets/lumodat.dat";

TEST(ShippedStages, AreClean) {
    const CheckRun run = run_stagecheck(SHIPPED);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(problems_of(run), std::vector<std::string>{});
}

TEST(ShippedStages, AreTheirDrawingsInCp932WithCrlf) {
    const std::string bytes = read_bytes(SHIPPED);
    std::string decoded;
    for (const std::string& character : decode_cp932(bytes))
        decoded += character;
    std::string drawings =
        read_bytes(std::string(LANZETTE_SOURCE_DIR) + "/tools/stages/lumodat.txt");
    std::string expected;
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
    constexpr int STEPS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    std::vector<std::vector<int>> presses(BOARD_ROWS + 1, std::vector<int>(BOARD_COLUMNS + 1, -1));
    std::queue<std::pair<int, int>> pending;
    presses[start.y][start.x] = 0;
    pending.push({start.x, start.y});
    while (!pending.empty()) {
        const auto [x, y] = pending.front();
        pending.pop();
        for (const auto& step : STEPS) {
            for (int taken = 1; taken <= SAFE_STEPS; ++taken) {
                const int column = x + step[0] * taken;
                const int row = y + step[1] * taken;
                if (row < 1 || row > BOARD_ROWS || column < 1 || column > BOARD_COLUMNS) break;
                const int16_t code = map[row][column][stage];
                if (code == CELL_COUPLE) return presses[y][x] + 1;
                if (code == CELL_WALL) break;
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
        EXPECT_GT(*presses, previous) << "stage " << stage;
        previous = *presses;
    }
}

TEST(StageClearing, PressesTakeAtMostSevenStepsAndStopAtWalls) {
    std::vector<std::string> rows = {"#########", "#S.......*", "#########"};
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
    map[2][5][1] = CELL_WALL;
    EXPECT_EQ(fewest_safe_presses(map, starts[1], 1), std::nullopt);
}

} // namespace
} // namespace lanzette
