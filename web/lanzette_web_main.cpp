// The game in the browser: the page's choices (language, mute, a stage file) applied, then
// the same start as on the desktop, with the page's advice about a refused stage file.
#include "app/start_up.h"
#include "platform/event_pump.h"
#include "platform/web/page.h"
#include "platform/web/page_input.h"
#include "sound/mute.h"
#include "text/language.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Texts that the page copies out, as page_load_setting does.
template <typename Copy> std::string page_text(Copy copy) {
    std::vector<char> text(256);
    for (;;) {
        const int length = copy(text.data(), static_cast<int>(text.size()));
        if (length < 0) return "";
        if (length < static_cast<int>(text.size())) return std::string(text.data(), length);
        text.resize(static_cast<std::size_t>(length) + 1);
    }
}

std::string setting(const char* name) {
    return page_text(
        [name](char* value, int size) { return page_load_setting(name, value, size); });
}

// The page's player has no stage checker at hand, but the page's button.
const lanzette::StageFileAdvice PAGE_ADVICE = {
    lanzette::N_("「ステージファイル…」ボタンで、ほかのステージファイルを選んでください。"),
    lanzette::N_("ステージファイル %s は空です。"),
};

void remember_mute() {
    page_save_setting("mute", sound::muted() ? "1" : "0");
    page_show_muted(sound::muted());
}

// The stage file the player chose, put where the loader reads it; empty when none was.
std::string chosen_stage_file() {
    const int size = page_stage_file_size();
    if (size < 0) return "";
    std::string name = page_text(page_stage_file_name);
    // Only the file's own name: it must not reach another folder.
    if (const std::size_t slash = name.find_last_of('/'); slash != std::string::npos)
        name = name.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") name = "stage.txt";
    std::vector<char> bytes(static_cast<std::size_t>(size));
    page_stage_file_bytes(reinterpret_cast<uint8_t*>(bytes.data()));
    mkdir("/chosen", 0700);
    const std::string path = "/chosen/" + name;
    std::ofstream(path, std::ios::binary).write(bytes.data(), size);
    return path;
}

} // namespace

int main() {
    if (setting("mute") == "1") sound::set_muted(true);
    page_show_muted(sound::muted());
    platform::on_page_mute_key([] {
        sound::set_muted(!sound::muted());
        remember_mute();
    });
    EM_ASM(Page.onSoundUnlock(function() { lanzetteSound.unlock(); }));
    // The page's language, which it chose among the game's catalogues.
    lanzette::choose_language(page_text(page_language));
    lanzette::Main(PAGE_ADVICE, chosen_stage_file());
    platform::run_event_loop();
}
