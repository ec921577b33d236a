#include "app/command_line.h"
#include "app/start_up.h"
#include "desktop/player_choices.h"
#include "platform/event_pump.h"
#include "text/language.h"

int main(int argc, char** argv) {
    lanzette::choose_language("");
    lanzette::Options options = lanzette::parse_command_line({argv + 1, argv + argc});
    if (!options.language.empty()) lanzette::choose_language(options.language);
    if (options.action != lanzette::Options::Action::play)
        return lanzette::answer_command_line(options);
    lanzette::apply_player_choices(options);
    lanzette::Main(lanzette::CHECKER_ADVICE, options.stage_file);
    platform::run_event_loop();
}
