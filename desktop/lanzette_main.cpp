/*
 * Settles language, command line and player settings before the game is built, then hands control
 * to the event loop; any action but play is answered and ends the program first.
 */
#include "app/command_line.h"
#include "app/start_up.h"
#include "desktop/player_choices.h"
#include "platform/event_pump.h"
#include "text/language.h"

#include "install_layout.h"

int main(int argc, char** argv) {
    // Where this build installs the catalogues and the data, from the program's folder.
    const std::string catalogues =
        lanzette::catalogue_folder(install_layout::CATALOGUES_FROM_PROGRAM);
    lanzette::choose_language("", catalogues);
    lanzette::Options options = lanzette::parse_command_line({argv + 1, argv + argc});
    // The option is known only after parsing; switching here lets the usage text follow it.
    if (!options.language.empty()) lanzette::choose_language(options.language, catalogues);
    if (options.action != lanzette::Options::Action::play)
        return lanzette::answer_command_line(options);
    lanzette::apply_player_choices(options);
    lanzette::Main(lanzette::CHECKER_ADVICE, options.stage_file, install_layout::DATA_FROM_PROGRAM);
    platform::run_event_loop();
}
