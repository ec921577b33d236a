#include "stage/load_stages.h"

#include <filesystem>

#include "app/game_state.h"
#include "app/language.h"
#include "app/start_up.h"
#include "platform/program.h"
#include "stage/stage_file.h"

namespace lanzette {
namespace {

constexpr const char* STAGE_FILE_NAME = "lumodat.dat";

std::string current_folder() {
    std::error_code error;
    return std::filesystem::current_path(error).string() + "/";
}

} // namespace

void load_stages() {
    std::optional<std::string> bytes = read_stage_file(STAGE_FILE_NAME);
    if (!bytes) bytes = read_stage_file(app_path + STAGE_FILE_NAME);
    if (!bytes) {
        platform::show_message_box(
            _(MESSAGE_CAPTION),
            fill_in(_("ステージファイル %s を読めません。\n探したフォルダ:\n%s\n%s"),
                    {STAGE_FILE_NAME, current_folder(), app_path}));
        platform::end_program(1);
    }
    read_stages(*bytes, stage_map, start_pos);
}

} // namespace lanzette
