#include "desktop/settings_file.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using lanzette::Settings;

class SettingsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test, not per process: a death test's child must find the
        // folder that its parent named in the expected message.
        folder = fs::path(LANZETTE_BUILD_DIR) / "tests" / "settings_file" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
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
    using namespace std::string_literals;
    const std::string cases[] = {
        "window_scale=3\nmute=perhaps\n",
        "window_scale=0\n",
        "window_scale=12\n",
        "window_scale=2x\n",
        "window_scale=2\0junk\n"s,
        "window_scale=\v+3\n",
        "fullscreen=true\nthis line has no equals sign\n",
        "colour=blue\n",
        "\x01\x02\x03",
    };
    for (const std::string& text : cases) {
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

// A settings.ini that links elsewhere (kept with other dotfiles, say) stays a link: the file
// that it names is written, beside itself, even when it does not exist yet.
TEST_F(SettingsFile, ASaveWritesThroughSymbolicLinks) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links; // link, what it holds
        std::string target;
        bool target_exists;
    };
    const std::string elsewhere = (folder / "elsewhere").string();
    const Case cases[] = {
        {"beside", {{"settings.ini", "real.ini"}}, "real.ini", true},
        {"absolute", {{"settings.ini", elsewhere + "/real.ini"}}, "elsewhere/real.ini", true},
        {"chain",
         {{"settings.ini", "second.ini"},
          {"second.ini", "../" + folder.filename().string() + "/elsewhere/real.ini"}},
         "elsewhere/real.ini",
         true},
        {"not yet there", {{"settings.ini", "elsewhere/new.ini"}}, "elsewhere/new.ini", false},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder);
        fs::create_directories(folder / "elsewhere");
        for (const auto& [link, holds] : c.links)
            fs::create_symlink(holds, folder / link);
        if (c.target_exists) std::ofstream(folder / c.target) << "window_scale=1\n";
        const auto entries = [](const fs::path& f) {
            return std::distance(fs::directory_iterator(f), fs::directory_iterator{});
        };
        const auto here_before = entries(folder);
        const auto elsewhere_before = entries(folder / "elsewhere");

        ASSERT_TRUE(lanzette::write_settings(path(), Settings{5, true, false})) << c.name;
        for (const auto& [link, holds] : c.links) {
            EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / link))) << c.name;
            EXPECT_EQ(fs::read_symlink(folder / link).string(), holds) << c.name;
        }
        EXPECT_EQ(lanzette::read_settings((folder / c.target).string()).window_scale, 5) << c.name;
        EXPECT_TRUE(lanzette::read_settings(path()).fullscreen) << c.name;
        // Nothing is left beside the link or the file: the temporary file was renamed over.
        EXPECT_EQ(entries(folder), here_before) << c.name;
        EXPECT_EQ(entries(folder / "elsewhere"), elsewhere_before + (c.target_exists ? 0 : 1))
            << c.name;
    }
}

TEST_F(SettingsFile, ALinkThatLoopsIsNotWrittenAndSaysWhy) {
    fs::create_symlink("settings.ini", folder / "settings.ini");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(lanzette::write_settings(path(), Settings{2, false, false}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "lanzette: " + std::string("設定ファイル ") + path() +
                        " を書けません: " + std::strerror(ELOOP) + "\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "settings.ini")));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(SettingsFile, AnUnreadableFileGivesTheDefaultsAndOneLine) {
    fs::create_directories(folder / "settings.ini"); // exists, but cannot be read as a file
    testing::internal::CaptureStderr();
    Settings s = lanzette::read_settings(path());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.window_scale, 0);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

// Opening a FIFO for reading waits for a writer: the start would hang with no window. What is
// no regular file, or too large to be settings, is refused at once.
TEST_F(SettingsFile, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo((folder / "fifo.ini").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "device.ini");
    std::ofstream(folder / "large.ini") << "mute=true\n";
    fs::resize_file(folder / "large.ini", 1 << 20);
    for (const char* name : {"fifo.ini", "device.ini", "large.ini"}) {
        const std::string path = (folder / name).string();
        const auto read_in_time = [&path] {
            alarm(10);
            const Settings s = lanzette::read_settings(path);
            std::_Exit(s.mute || s.fullscreen || s.window_scale != 0 ? 3 : 0);
        };
        EXPECT_EXIT(read_in_time(), ::testing::ExitedWithCode(0),
                    "^lanzette: [^\n]*" + path + "[^\n]*\n$")
            << name;
    }
}

// Root may write anywhere; a folder that the user may not write into needs someone else.
void become_an_ordinary_user() {
    if (geteuid() != 0) return;
    const passwd* nobody = getpwnam("nobody");
    if (!nobody || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) std::_Exit(4);
}

// The folders under a read-only one cannot be made, and then the file cannot be made either;
// the line says why the first step failed, not that the folder of the file is missing.
TEST_F(SettingsFile, TheLineOnAFailedWriteNamesTheFirstFailure) {
    fs::create_directories(folder / "locked");
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                           fs::perms::others_read | fs::perms::others_exec);
    const std::string deep = (folder / "locked" / "config" / "lanzette" / "settings.ini").string();
    const std::string beside = (folder / "locked" / "settings.ini").string();
    for (const std::string& path : {deep, beside}) {
        const auto write_as_a_user = [&path] {
            become_an_ordinary_user();
            std::_Exit(lanzette::write_settings(path, Settings{2, false, false}) ? 3 : 0);
        };
        EXPECT_EXIT(write_as_a_user(), ::testing::ExitedWithCode(0),
                    "^lanzette: [^\n]*" + path + "[^\n]*: " + std::strerror(EACCES) + "\n$")
            << path;
    }
}

TEST_F(SettingsFile, TheFileLivesUnderTheConfigFolder) {
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(lanzette::settings_path(), "/somewhere/config/lanzette/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(lanzette::settings_path(), "/home/player/.config/lanzette/settings.ini");
    // Without HOME, or with an empty one, the user database knows the home.
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const std::string database_home = std::string(user->pw_dir) + "/.config/lanzette/settings.ini";
    setenv("HOME", "", 1);
    EXPECT_EQ(lanzette::settings_path(), database_home);
    unsetenv("HOME");
    EXPECT_EQ(lanzette::settings_path(), database_home);
    setenv("HOME", home.c_str(), 1);
}

} // namespace
