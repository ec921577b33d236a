/*
 * Runs parse_command_line over tables of argument lists, given without a program name, and
 * compares the Options that come back. Good lines are checked field by field, while bad ones need
 * only Action::bad and some problem text, so messages can be reworded freely. Each row is parsed
 * afresh and depends on no other.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using lanzette::Options;
using Action = Options::Action;

// Zero for scale and stage, and an empty file, are what an option not given leaves behind. The
// rows touch both ends of the accepted scales, 1 and 8, and of the stages, 1 and 6. After a bare
// "--" even a name that begins with dashes is the stage file.
TEST(CommandLine, GoodCommandLines) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        int scale;
        bool fullscreen;
        bool mute;
        int stage;
        std::string file;
    };
    const Case cases[] = {
        {{}, Action::play, 0, false, false, 0, ""},
        {{"--help"}, Action::help, 0, false, false, 0, ""},
        {{"-h"}, Action::help, 0, false, false, 0, ""},
        {{"--version"}, Action::version, 0, false, false, 0, ""},
        {{"--version", "--help"}, Action::help, 0, false, false, 0, ""},
        {{"--window-scale", "3"}, Action::play, 3, false, false, 0, ""},
        {{"--window-scale=8"}, Action::play, 8, false, false, 0, ""},
        {{"--fullscreen", "--mute"}, Action::play, 0, true, true, 0, ""},
        {{"--stage", "6", "my.dat"}, Action::play, 0, false, false, 6, "my.dat"},
        {{"--stage=1"}, Action::play, 0, false, false, 1, ""},
        {{"--", "--odd-name.dat"}, Action::play, 0, false, false, 0, "--odd-name.dat"},
        {{"stages/test.dat", "--window-scale", "1"},
         Action::play,
         1,
         false,
         false,
         0,
         "stages/test.dat"},
    };
    for (const Case& c : cases) {
        Options o = lanzette::parse_command_line(c.args);
        // Failures are labelled by the first argument; the empty list has none, and front() on it
        // would be undefined.
        std::string line = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(o.action, c.action) << line;
        EXPECT_EQ(o.window_scale, c.scale) << line;
        EXPECT_EQ(o.fullscreen, c.fullscreen) << line;
        EXPECT_EQ(o.mute, c.mute) << line;
        EXPECT_EQ(o.stage, c.stage) << line;
        EXPECT_EQ(o.stage_file, c.file) << line;
    }
}

// Scales 0 and 9 and stage 7 lie just outside the ranges. Switches refuse a value, a second file
// is an error, and a good option beside a bad one does not rescue the line.
TEST(CommandLine, BadCommandLinesSayWhatIsWrong) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"-x"},
        {"--window-scale"},
        {"--window-scale", "0"},
        {"--window-scale", "9"},
        {"--window-scale", "2x"},
        {"--window-scale="},
        {"--stage", "7"},
        {"--stage", "-1"},
        {"--stage"},
        {"--fullscreen=yes"},
        {"--help=x"},
        {"--version=no"},
        {"--=x", "--mute"},
        {"a.dat", "b.dat"},
        {"--mute", "--lang", "ja"},
        {"--language"},
        {"--language", "english"},
        {"--language="},
        {"--language", "EN"},
    };
    for (const auto& args : cases) {
        Options o = lanzette::parse_command_line(args);
        EXPECT_EQ(o.action, Action::bad) << args.front();
        EXPECT_FALSE(o.problem.empty()) << args.front();
    }
}

// When the option is repeated the last one wins, so "en" then "ja" gives "ja".
TEST(CommandLine, LanguageTakesACodeForOneRun) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, ""},
        {{"--language", "en"}, "en"},
        {{"--language=ja"}, "ja"},
        {{"--language", "en", "--language", "ja"}, "ja"},
    };
    for (const auto& [args, language] : cases) {
        Options o = lanzette::parse_command_line(args);
        EXPECT_EQ(o.action, Action::play) << language;
        EXPECT_EQ(o.language, language);
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    std::string usage = lanzette::usage_text();
    // This list is kept by hand: a new option goes unchecked until it is added here.
    for (const char* option : {"--window-scale", "--fullscreen", "--mute", "--stage", "--language",
                               "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
