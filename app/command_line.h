#pragma once

#include <string>
#include <vector>

namespace lanzette {

// What the command line asks for. Zero and empty mean "not given".
struct Options {
    enum class Action { play, help, version, bad };
    Action action = Action::play;
    std::string problem; // why a bad command line is bad
    int window_scale = 0;
    bool fullscreen = false;
    bool mute = false;
    int stage = 0;
    std::string stage_file;
    std::string language; // a language code such as "ja" or "en"
};

// Reads the arguments after the program's name.
Options parse_command_line(const std::vector<std::string>& args);

// The usage text that --help prints and a bad command line shows on standard error.
std::string usage_text();

} // namespace lanzette
