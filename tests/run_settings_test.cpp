#include "app/run_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lanzette::Settings;

std::string shown(const Settings& s) {
    return "window_scale=" + std::to_string(s.window_scale) +
           " fullscreen=" + (s.fullscreen ? "true" : "false") +
           " mute=" + (s.mute ? "true" : "false");
}

// What the player's keys do to the settings of a running game.
Settings after_key(Settings s, const std::string& key) {
    if (key == "Ctrl+=")
        ++s.window_scale;
    else if (key == "Ctrl+-")
        --s.window_scale;
    else if (key == "F11")
        s.fullscreen = !s.fullscreen;
    else if (key == "M")
        s.mute = !s.mute;
    else
        ADD_FAILURE() << "no such key: " << key;
    return s;
}

TEST(RunSettings, EachOptionGivenWinsOverTheFileForTheRun) {
    struct Case {
        Settings in_file;
        std::vector<std::string> command_line;
        Settings starting;
    };
    const Case cases[] = {
        {{2, true, false}, {}, {2, true, false}},
        {{0, false, false}, {}, {0, false, false}},
        {{2, true, false}, {"--window-scale", "5"}, {5, true, false}},
        {{0, false, false}, {"--fullscreen"}, {0, true, false}},
        {{2, false, false}, {"--mute"}, {2, false, true}},
        {{2, false, true}, {"--window-scale=3", "--fullscreen", "--mute"}, {3, true, true}},
    };
    for (const Case& c : cases) {
        const Settings s =
            lanzette::starting_settings(lanzette::parse_command_line(c.command_line), c.in_file);
        EXPECT_EQ(shown(s), shown(c.starting)) << testing::PrintToString(c.command_line);
    }
}

// Each setting saved is the file's value unless the player changed it during the run; then it
// is what the player left it at, even where that is what an option had given.
TEST(RunSettings, ASaveKeepsTheFileOverOptionsAndThePlayersChangesOverTheFile) {
    struct Case {
        Settings in_file;
        std::vector<std::string> command_line;
        std::vector<std::string> keys;
        Settings saved;
    };
    const Case cases[] = {
        // Option not given, player did not change it; then changed it.
        {{2, false, false}, {}, {}, {2, false, false}},
        {{2, false, false}, {}, {"Ctrl+="}, {3, false, false}},
        {{2, false, false}, {}, {"F11"}, {2, true, false}},
        {{2, false, false}, {}, {"M"}, {2, false, true}},
        // Option given, player did not change that setting: the file's value, whatever else
        // the player changed.
        {{2, false, false}, {"--window-scale", "4"}, {"M"}, {2, false, true}},
        {{2, false, false}, {"--fullscreen"}, {"M"}, {2, false, true}},
        {{2, false, false}, {"--mute"}, {"Ctrl+=", "Ctrl+-"}, {2, false, false}},
        {{0, false, false}, {"--mute"}, {"F11"}, {0, true, false}},
        {{3, true, true}, {"--window-scale", "1", "--fullscreen", "--mute"}, {}, {3, true, true}},
        // Option given, player changed that setting: where the player left it.
        {{2, false, false}, {"--window-scale", "4"}, {"Ctrl+-"}, {3, false, false}},
        {{2, false, false}, {"--fullscreen"}, {"F11"}, {2, false, false}},
        {{2, false, false}, {"--fullscreen"}, {"F11", "F11"}, {2, true, false}},
        {{2, false, false}, {"--mute"}, {"M"}, {2, false, false}},
        {{2, false, false}, {"--mute"}, {"M", "M"}, {2, false, true}},
        {{2, false, true},
         {"--window-scale", "5", "--mute"},
         {"Ctrl+-", "M", "M"},
         {4, false, true}},
    };
    for (const Case& c : cases) {
        const lanzette::Options options = lanzette::parse_command_line(c.command_line);
        Settings now = lanzette::starting_settings(options, c.in_file);
        lanzette::SettingsToSave to_save(c.in_file);
        for (const std::string& key : c.keys) {
            const Settings after = after_key(now, key);
            to_save.player_changed(now, after);
            now = after;
        }
        EXPECT_EQ(shown(to_save.settings()), shown(c.saved))
            << "file: " << shown(c.in_file) << ", options "
            << testing::PrintToString(c.command_line) << ", keys "
            << testing::PrintToString(c.keys);
    }
}

} // namespace
