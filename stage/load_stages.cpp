/*
 * Fills the global stage_map and start_pos from a stage file, or ends the program with a message
 * box. The two public functions differ only in how they find the file; both hand its bytes to
 * load_bytes, which reads the tables first and then checks the starts. Every stop function is
 * noreturn, so the code after a check can count on its success.
 */
#include "stage/load_stages.h"

#include <filesystem>
#include <string>

#include "seam/program.h"
#include "stage/cp932.h"
#include "stage/stage_file.h"
#include "stage/utf16_sign.h"
#include "stage/utf8_sign.h"
#include "state/game_state.h"
#include "text/language.h"
#include "text/message_caption.h"

namespace lanzette {
namespace {

constexpr const char* STAGE_FILE_NAME = "lumodat.dat";

// The case none leaves the switch and gives an empty text. There is no default label, so a
// compiler that warns about unhandled enumerators points here when FileFault grows.
const char* fault_text(platform::FileFault fault) {
    switch (fault) {
    case platform::FileFault::none:
        break;
    case platform::FileFault::missing:
        return _("ファイルがありません。");
    case platform::FileFault::no_permission:
        return _("読む権限がありません。");
    case platform::FileFault::directory:
        return _("フォルダで、ファイルではありません。");
    case platform::FileFault::fifo:
        return _("名前付きパイプ (FIFO) で、通常のファイルではありません。");
    case platform::FileFault::device:
        return _("デバイスで、通常のファイルではありません。");
    case platform::FileFault::not_regular:
        return _("通常のファイルではありません。");
    case platform::FileFault::too_large:
        return _("16 MiB より大きく、ステージファイルではありません。");
    case platform::FileFault::read_error:
        return _("読み込みに失敗しました。");
    }
    return "";
}

// Ends in a slash to match app_path, which load_stages joins to the file name without adding a
// separator. The error_code overload keeps a failed lookup from throwing while a message is being
// built.
std::string current_folder() {
    std::error_code error;
    return std::filesystem::current_path(error).string() + "/";
}

// The path as the player would type it to the checker, from any folder.
std::string real_path(const std::string& path) {
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist, so this also serves
    // stop_unreadable for a missing file. On an error the path is shown as it was given.
    const std::filesystem::path real =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    return error ? path : real.string();
}

[[noreturn]] void stop(const std::string& text) {
    platform::show_message_box(_(MESSAGE_CAPTION), text);
    platform::end_program(1);
}

[[noreturn]] void stop_unreadable_in_both_folders(platform::FileFault here,
                                                  platform::FileFault beside) {
    stop(fill_in(
        _("ステージファイル %s を読めません。\n探したフォルダ:\n%s\n%s\n"
          "今のフォルダ: %s\nゲームのフォルダ: %s"),
        {STAGE_FILE_NAME, current_folder(), app_path, fault_text(here), fault_text(beside)}));
}

[[noreturn]] void stop_unreadable(const std::string& path, platform::FileFault fault) {
    stop(
        fill_in(_("ステージファイル %s を読めません。\n%s"), {real_path(path), fault_text(fault)}));
}

// Without a start the arrow stands off the board, where it is neither seen nor stopped.
void require_starts(const std::string& path, const std::string& bytes,
                    const StageFileAdvice& advice) {
    const std::string check = fill_in(_(advice.check), {real_path(path)});
    // With a null advice.empty an empty file goes on to the loop below, where the stages that
    // still have no start are listed.
    if (bytes.empty() && advice.empty)
        stop(fill_in(_(advice.empty), {real_path(path)}) + "\n" + check);
    std::string stages;
    unsigned long count = 0;
    for (int stage = 1; stage <= STAGE_COUNT; ++stage) {
        // Columns count from 1, so x is 0 only where no Ｓ was recorded. read_stages leaves a start
        // alone when a block has no Ｓ for it, so an Ｓ in an earlier block is enough to pass.
        if (start_pos[stage].x != 0) continue;
        // The separator goes before each number but the first: stages 2 and 5 give "2、5", with a
        // count of 2 for the plural form.
        stages += (stages.empty() ? "" : _("、")) + std::to_string(stage);
        ++count;
    }
    if (count == 0) return;
    // A file saved as UTF-16 or UTF-8 has no Ｓ that CP932 can read: that is the fault to tell
    // first.
    std::string text;
    // The encoding is looked at only after a start was found missing, so a file that gives all its
    // starts is never refused for its encoding.
    if (utf16_sign(bytes) != Utf16Sign::none)
        text = std::string(_("ステージファイルは UTF-16 で保存されているようです。\n"
                             "CP932 (Shift_JIS) で保存し直してください。")) +
               "\n";
    else if (utf8_sign(bytes) != Utf8Sign::none)
        text = std::string(_("ステージファイルは UTF-8 で保存されているようです。\n"
                             "CP932 (Shift_JIS) で保存し直してください。")) +
               "\n";
    text += fill_in(_n("ステージ %s にスタートの「Ｓ」がありません。",
                       "ステージ %s にスタートの「Ｓ」がありません。", count),
                    {stages});
    text += "\n" + check;
    stop(text);
}

// The tables are overwritten before the check and not restored, which does no harm because a
// failed check ends the program.
void load_bytes(const std::string& path, const std::string& bytes, const StageFileAdvice& advice) {
    read_stages(bytes, stage_map, start_pos);
    require_starts(path, bytes, advice);
}

} // namespace

// N_ only marks the text for translation; the lookup is done by _() in require_starts, when the
// message is built.
const StageFileAdvice CHECKER_ADVICE = {
    N_("ステージファイルを確かめるには:\nlanzette-stagecheck %s\n"
       "(lanzette-stagecheck は lanzette-tools パッケージにあります。)"),
    nullptr,
};

void load_stages(const StageFileAdvice& advice) {
    std::string path = STAGE_FILE_NAME;
    platform::FileBytes file = read_stage_file(path);
    // Any fault, not just a missing file, leads on to the program's folder.
    if (file.fault != platform::FileFault::none) {
        // Kept because file is about to be replaced, and the message for a double failure tells
        // both faults.
        const platform::FileFault here = file.fault;
        // path has to follow the file that is read, since the messages of require_starts name it.
        path = app_path + STAGE_FILE_NAME;
        file = read_stage_file(path);
        if (file.fault != platform::FileFault::none)
            stop_unreadable_in_both_folders(here, file.fault);
    }
    load_bytes(path, file.bytes, advice);
}

void load_named_stage_file(const std::string& path, const StageFileAdvice& advice) {
    const platform::FileBytes file = read_stage_file(path);
    if (file.fault != platform::FileFault::none) stop_unreadable(path, file.fault);
    load_bytes(path, file.bytes, advice);
}

} // namespace lanzette
