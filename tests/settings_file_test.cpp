#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using lanzette::Settings;

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("lanzette-settings-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    void write(const std::string& text) { std::ofstream(folder / "settings.ini") << text; }
    std::string path() const { return (folder / "settings.ini").string(); }
    fs::path folder;
};

TEST_F(SettingsFile, WhatIsWrittenIsReadBack) {
    const Settings cases[] = {{2, false, false}, {8, true, true}, {0, true, false}};
    for (const Settings& s : cases) {
        ASSERT_TRUE(lanzette::write_settings(path(), s));
        Settings back = lanzette::read_settings(path());
        EXPECT_EQ(back.window_scale, s.window_scale);
        EXPECT_EQ(back.fullscreen, s.fullscreen);
        EXPECT_EQ(back.mute, s.mute);
    }
    // Nothing is left beside it: the temporary file was renamed over.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsSilently) {
    testing::internal::CaptureStderr();
    Settings s = lanzette::read_settings((folder / "nowhere" / "settings.ini").string());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.window_scale, 0);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_FALSE(s.mute);
}

TEST_F(SettingsFile, ADamagedFileGivesTheDefaultsAndOneLine) {
    const char* cases[] = {
        "window_scale=3\nmute=perhaps\n",
        "window_scale=0\n",
        "window_scale=12\n",
        "window_scale=2x\n",
        "fullscreen=true\nthis line has no equals sign\n",
        "colour=blue\n",
        "\x01\x02\x03",
    };
    for (const char* text : cases) {
        write(text);
        testing::internal::CaptureStderr();
        Settings s = lanzette::read_settings(path());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(s.window_scale, 0) << text;
        EXPECT_FALSE(s.fullscreen) << text;
        EXPECT_FALSE(s.mute) << text;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << text;
    }
}

TEST_F(SettingsFile, CommentsBlankLinesAndTheSectionAreAllowed) {
    write("# mine\n[lanzette]\n\n ; old\n window_scale = 4 \nmute=1\n");
    Settings s = lanzette::read_settings(path());
    EXPECT_EQ(s.window_scale, 4);
    EXPECT_TRUE(s.mute);
}

TEST_F(SettingsFile, AMissingFolderIsMade) {
    std::string deep = (folder / "config" / "lanzette" / "settings.ini").string();
    ASSERT_TRUE(lanzette::write_settings(deep, Settings{3, true, false}));
    EXPECT_EQ(lanzette::read_settings(deep).window_scale, 3);
}

TEST_F(SettingsFile, AnUnwritablePlaceFailsWithOneLineAndKeepsTheOldFile) {
    ASSERT_TRUE(lanzette::write_settings(path(), Settings{2, false, true}));
    // A folder that is a file cannot be written into, not even by root.
    std::string inside_file = (folder / "settings.ini" / "settings.ini").string();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(lanzette::write_settings(inside_file, Settings{5, true, false}));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_EQ(lanzette::read_settings(path()).window_scale, 2);
}

TEST_F(SettingsFile, AnUnreadableFileGivesTheDefaultsAndOneLine) {
    fs::create_directories(folder / "settings.ini"); // exists, but cannot be read as a file
    testing::internal::CaptureStderr();
    Settings s = lanzette::read_settings(path());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.window_scale, 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST_F(SettingsFile, TheFileLivesUnderTheConfigFolder) {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(lanzette::settings_path(), "/somewhere/config/lanzette/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(lanzette::settings_path(), "/home/player/.config/lanzette/settings.ini");
    setenv("HOME", home.c_str(), 1);
}

} // namespace
