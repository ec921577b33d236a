// Any arguments, taken from the bytes between NULs as a program gets them, read as lanzette
// reads its command line, language and all: the answer is either choices that the game can
// play with, help, the version, or a usage error that says what is wrong. Every choice comes
// from an argument that asked for it.
#include "app/command_line.h"
#include "fuzz_check.h"
#include "platform/view_scale.h"
#include "text/language.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using fuzz::require;
using lanzette::Options;

// Choosing a language sets LANGUAGE; each input starts from the environment the run began with.
std::optional<std::string> starting_language;

void restore_language() {
    if (starting_language)
        setenv("LANGUAGE", starting_language->c_str(), 1);
    else
        unsetenv("LANGUAGE");
}

// Each NUL ends an argument; bytes after the last NUL are one more.
std::vector<std::string> arguments(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\0') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty()) args.push_back(arg);
    return args;
}

bool given(const std::vector<std::string>& args, const std::string& option) {
    return std::any_of(args.begin(), args.end(), [&](const std::string& arg) {
        return arg == option || arg.starts_with(option + "=");
    });
}

bool language_code(const std::string& code) {
    return code.size() >= 2 && code.size() <= 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

void check_choices(const Options& o, const std::vector<std::string>& args) {
    require(o.window_scale >= 0 && o.window_scale <= platform::MAX_WINDOW_SCALE,
            "a window scale the game cannot show");
    require(o.stage >= 0 && o.stage <= 6, "a stage the game does not have");
    require(o.language.empty() || language_code(o.language), "a language that is no code");
    require(!o.fullscreen || given(args, "--fullscreen"), "full screen that was not asked for");
    require(!o.mute || given(args, "--mute"), "mute that was not asked for");
    require(o.window_scale == 0 || given(args, "--window-scale"),
            "a window scale that was not asked for");
    require(o.stage == 0 || given(args, "--stage"), "a stage that was not asked for");
    require(o.language.empty() || given(args, "--language"), "a language that was not asked for");
    require(o.stage_file.empty() || std::find(args.begin(), args.end(), o.stage_file) != args.end(),
            "a stage file that is none of the arguments");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* language = std::getenv("LANGUAGE")) starting_language = language;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = arguments(data, size);
    restore_language();
    lanzette::choose_language("");
    const Options o = lanzette::parse_command_line(args);
    if (!o.language.empty()) lanzette::choose_language(o.language);
    switch (o.action) {
    case Options::Action::play:
        check_choices(o, args);
        require(o.problem.empty(), "a command line to play with a problem");
        break;
    case Options::Action::help:
    case Options::Action::version:
        require(o.problem.empty(), "help or the version with a problem");
        break;
    case Options::Action::bad:
        require(!o.problem.empty(), "a usage error that does not say what is wrong");
        break;
    default:
        require(false, "neither choices nor a usage error");
    }
    // What --help prints and a usage error ends with, in the language chosen.
    require(lanzette::usage_text().find("--window-scale") != std::string::npos,
            "a usage text without the options");
    return 0;
}
