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

int lines_matching(const AutoplayRun& run, const std::string& pattern) {
    const std::regex wanted(pattern);
    int count = 0;
    for (const std::string& line : run.lines)
        if (std::regex_match(line, wanted)) ++count;
    return count;
}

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
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "ending reached");
}

TEST(Autoplay, StopsWhereTheCoupleCannotBeReached) {
    // The couple sits in a closed room of its own.
    std::vector<std::string> stage = {"##########", "#.S...####", "#.....#*.#", "#.....####",
                                      "##########"};
    stage.resize(32);
    std::vector<std::string> block;
    for (int i = 0; i < 6; ++i)
        block.insert(block.end(), stage.begin(), stage.end());
    const std::filesystem::path folder =
        std::filesystem::path(LANZETTE_BUILD_DIR) / "tests" / "fixtures" / "autoplay";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "walled_couple.dat";
    std::ofstream(path, std::ios::binary) << cp932_file(block);

    const AutoplayRun run = run_autoplay(path.string());
    EXPECT_EQ(run.status, 1) << join(run.lines);
    EXPECT_EQ(lines_matching(run, "stage 1: no sure route to the couple, 0 presses, 0 crashes"), 1)
        << join(run.lines);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "ending not reached");
}

TEST(Autoplay, AFileThatCannotBeReadExitsTwo) {
    EXPECT_EQ(run_autoplay(std::string(LANZETTE_BUILD_DIR) + "/no-such-stage-file.dat").status, 2);
}

} // namespace
