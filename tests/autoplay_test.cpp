/*
 * Runs the lanzette-autoplay program and checks its exit status and the lines it prints. The input
 * is the shipped stage file, small drawings that six_times writes out as CP932 stage files, or a
 * wrong command line. The tests expect status 0 for the ending reached, help and version, 1 for a
 * stage without a sure route, and 2 for wrong options or a file that cannot be read.
 */
#include "program_run.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "stage_pictures.h"

namespace {

using AutoplayRun = ProgramRun;

AutoplayRun run_autoplay(const std::string& stage_file) {
    return run_program("lanzette-autoplay", stage_file);
}

// regex_match has to match the whole line, so a line with more text before or after the pattern is
// not counted.
int lines_matching(const AutoplayRun& run, const std::string& pattern) {
    const std::regex wanted(pattern);
    int count = 0;
    for (const std::string& line : run.lines)
        if (std::regex_match(line, wanted)) ++count;
    return count;
}

// Added to failed checks, so that the test log shows what the program printed.
std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(Autoplay, ClearsTheShippedStagesAndReachesTheEnding) {
    const AutoplayRun run = run_autoplay(std::string(LANZETTE_SOURCE_DIR) + "/assets/lumodat.dat");
    EXPECT_EQ(run.status, 0) << join(run.lines);
    // Only moves of certain outcome are played, so a crash means the player misread the game.
    EXPECT_EQ(lines_matching(run, "stage [1-6]: cleared, [0-9]+ presses, 0 crashes"), 6)
        << join(run.lines);
    // back() needs at least one line, so the test must stop here if nothing was printed.
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "ending reached");
}

// A file of six copies of one stage drawing.
std::string six_times(const std::string& name, std::vector<std::string> stage) {
    // A stage takes exactly 32 lines of the file. Short drawings are filled up with blank lines,
    // which read as empty cells; without them the next copy would begin inside this stage.
    stage.resize(32);
    std::vector<std::string> block;
    for (int i = 0; i < 6; ++i)
        block.insert(block.end(), stage.begin(), stage.end());
    // The file is named after the drawing, so two drawings with the same name would overwrite each
    // other.
    const std::filesystem::path folder =
        std::filesystem::path(LANZETTE_BUILD_DIR) / "tests" / "fixtures" / "autoplay";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (name + ".dat");
    // Binary mode keeps line ends as cp932_file made them. The temporary stream closes at the end
    // of this statement, so the file is complete before the program reads it.
    std::ofstream(path, std::ios::binary) << cp932_file(block);
    return path.string();
}

TEST(Autoplay, StopsWhereTheCoupleCannotBeReached) {
    // The couple sits in a closed room of its own.
    const AutoplayRun run = run_autoplay(six_times(
        "walled_couple", {"##########", "#.S...####", "#.....#*.#", "#.....####", "##########"}));
    EXPECT_EQ(run.status, 1) << join(run.lines);
    EXPECT_EQ(lines_matching(run, "stage 1: no sure route to the couple, 0 presses, 0 crashes"), 1)
        << join(run.lines);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "ending not reached");
}

// The arrow starts facing up and spins clockwise: the route waits for it to face right, runs
// to the corner, waits for it to face down and runs to the couple.
TEST(Autoplay, PrintsTheRouteOfEachStage) {
    const std::string path = six_times(
        "corner", {"########", "#S....##", "#####.##", "#####.##", "#####*##", "########"});
    // The single quotes keep each path one argument even if it contains spaces.
    const AutoplayRun run = run_command("'" + std::string(LANZETTE_BUILD_DIR) +
                                        "/lanzette-autoplay' --route '" + path + "'");
    EXPECT_EQ(run.status, 0) << join(run.lines);
    // The first run goes from column 2 to column 6, just short of the wall at column 7. The second
    // goes from row 2 to row 4; the couple's own cell on row 5 is not counted as a step.
    const std::vector<std::string> stage = {
        "  press 1 at column 2 row 2 facing right: 4 steps",
        "  press 2 at column 6 row 2 facing down: 2 steps, then the couple",
    };
    std::vector<std::string> expected;
    for (int n = 1; n <= 6; ++n) {
        expected.push_back("stage " + std::to_string(n) + ": cleared, 2 presses, 0 crashes");
        expected.insert(expected.end(), stage.begin(), stage.end());
    }
    expected.push_back("ending reached");
    // Compares the whole output, so an extra, missing or reordered line fails too.
    EXPECT_EQ(run.lines, expected);
}

TEST(Autoplay, AnswersHelpAndVersionAndRefusesUnknownOptions) {
    const AutoplayRun help = run_autoplay("--help");
    EXPECT_EQ(help.status, 0);
    ASSERT_FALSE(help.lines.empty());
    EXPECT_EQ(help.lines[0], "usage: lanzette-autoplay [--route] FILE");
    const AutoplayRun version = run_autoplay("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.lines, std::vector<std::string>{"lanzette-autoplay " LANZETTE_VERSION});
    // A name one letter too long, a value for an option that takes none, and an empty argument.
    for (const char* wrong : {"--routes", "--help=yes", ""}) {
        const AutoplayRun run = run_autoplay(wrong);
        EXPECT_EQ(run.status, 2) << wrong;
        ASSERT_FALSE(run.lines.empty()) << wrong;
        // The same usage line opens the answer to --help; the status tells the two apart.
        EXPECT_EQ(run.lines[0], "usage: lanzette-autoplay [--route] FILE") << wrong;
    }
}

TEST(Autoplay, AFileThatCannotBeReadExitsTwo) {
    // The same status as for a wrong option, and not the 1 of a file that was read but could not
    // be played to the ending.
    EXPECT_EQ(run_autoplay(std::string(LANZETTE_BUILD_DIR) + "/no-such-stage-file.dat").status, 2);
}

} // namespace
