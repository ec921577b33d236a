/*
 * Turns the program's arguments into an Options value and supplies the usage text. One pass walks
 * the arguments, splits "--name=value" forms, and sends each to a switch, an option with a value,
 * or the stage file name. The first mistake ends the pass with action bad and a translated
 * problem, so a caller has to look at action before it uses the other fields.
 */
#include "app/command_line.h"

#include "platform/view_scale.h"
#include "text/language.h"

#include <charconv>

namespace lanzette {

namespace {

// A whole number from low to high, written plainly.
bool number_in(const std::string& text, int low, int high, int& value) {
    // from_chars accepts no leading space or plus sign, and the test against end turns away
    // trailing text, so "3x", "+3" and "" all fail. The number is stored before the range is
    // tested: on false, value may already hold something outside low to high.
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && at == end && value >= low && value <= high;
}

// Two or three small letters, as the catalogues are named.
bool language_code(const std::string& text) {
    if (text.size() < 2 || text.size() > 3) return false;
    for (char c : text)
        if (c < 'a' || c > 'z') return false;
    return true;
}

} // namespace

Options parse_command_line(const std::vector<std::string>& args) {
    Options o;
    // Returning its result leaves the parser at once, so a mistake overrides an earlier --help or
    // --version. The copy still carries whatever was read before the mistake.
    auto bad = [&o](std::string problem) {
        o.action = Options::Action::bad;
        o.problem = std::move(problem);
        return o;
    };
    bool options_end = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool has_value = false;
        // "--stage=3" becomes arg "--stage" with value "3". After a bare "--" nothing is split, so
        // a file name such as "--a=b" stays whole.
        if (!options_end && arg.rfind("--", 0) == 0) {
            std::size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                value = arg.substr(equals + 1);
                arg = arg.substr(0, equals);
                has_value = true;
            }
        }
        // Without an "=" the next argument is used up whatever it looks like: "--stage --mute"
        // reads "--mute" as the stage number and fails.
        auto take_value = [&]() {
            if (has_value) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (options_end || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!o.stage_file.empty())
                return bad(fill_in(_("ステージファイルは一つだけ指定してください: %s"), {args[i]}));
            o.stage_file = arg;
        } else if (arg == "--" && !has_value) {
            options_end = true;
        } else if ((arg == "--help" && !has_value) || arg == "-h") {
            o.action = Options::Action::help;
        } else if (arg == "--version" && !has_value) {
            // Help wins over version in either order.
            if (o.action != Options::Action::help) o.action = Options::Action::version;
        } else if (arg == "--fullscreen" && !has_value) {
            o.fullscreen = true;
        } else if (arg == "--mute" && !has_value) {
            o.mute = true;
        } else if (arg == "--window-scale") {
            // The message and the usage text spell out the upper limit, so both must follow a
            // change of MAX_WINDOW_SCALE.
            if (!take_value() || !number_in(value, 1, platform::MAX_WINDOW_SCALE, o.window_scale))
                return bad(_("--window-scale には 1 から 8 までの整数を指定してください。"));
        } else if (arg == "--stage") {
            if (!take_value() || !number_in(value, 1, 6, o.stage))
                return bad(_("--stage には 1 から 6 までの整数を指定してください。"));
        } else if (arg == "--language") {
            if (!take_value() || !language_code(value))
                return bad(_("--language には ja や en のような言語コードを指定してください。"));
            o.language = value;
        } else {
            // Nothing has advanced i on this path, so args[i] shows the argument as typed, with
            // its "=" part.
            return bad(fill_in(_("不明なオプションです: %s"), {args[i]}));
        }
    }
    return o;
}

std::string usage_text() {
    return _("使い方: lanzette [オプション]... [ファイル]\n"
             "ランツェットを遊びます。ファイルを指定すると lumodat.dat "
             "の代わりにそのステージファイルで遊びます。\n"
             "\n"
             "  --window-scale N  ウィンドウを N 倍の大きさで表示します (1～8)\n"
             "  --fullscreen      全画面で始めます\n"
             "  --mute            音を消して始めます\n"
             "  --stage N         新しいゲームをステージ N から始めます (1～6)\n"
             "  --language CODE   この回だけ言語を選びます (ja: 日本語、en: 英語)\n"
             "  --help            この説明を表示して終わります\n"
             "  --version         バージョンを表示して終わります\n"
             "\n"
             "キー:\n"
             "  スペース / Enter / パッドの A (×) ボタン  "
             "盤面ではマウスボタンを押している間と同じ、\n"
             "                                          ほかの画面ではクリックと同じです\n"
             "  M                  すべての音を消す / 戻す\n"
             "  Ctrl+= / Ctrl+-    ウィンドウを大きく / 小さくする\n"
             "  F11 / Alt+Enter    全画面の切り替え\n"
             "  Ctrl+Q             ゲームを終わる\n"
             "\n"
             "倍率、全画面、消音は $XDG_CONFIG_HOME/lanzette/settings.ini\n"
             "(既定は ~/.config/lanzette/settings.ini) に記憶されます。\n");
}

} // namespace lanzette
