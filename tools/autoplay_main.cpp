/*
 * Runs the autoplayer once over a stage file and turns its result into a report and an exit
 * status. The game must be started from the file before play_game is called; a wrong argument
 * count or an unreadable file ends with status 2 before any play. The stages come back as a list
 * that may be shorter than the game, and the report still prints a line for each stage.
 */
#include <iostream>

#include "platform/program.h"
#include "state/game_state.h"
#include "tools/autoplayer.h"
#include "tools/headless_game.h"

namespace {

constexpr const char* USAGE = R"(usage: lanzette-autoplay FILE
Plays the game headless on the CP932 stage file FILE with the mouse alone, from the title
through the six stages, and prints one line per stage: whether it was cleared, with how
many presses on the board and how many crashes; then whether the ending was reached.
Exit status: 0 the ending was reached, 1 it was not, 2 FILE cannot be read.
)";

const char* end_text(autoplay::StageEnd end) {
    switch (end) {
    case autoplay::StageEnd::cleared:
        return "cleared";
    case autoplay::StageEnd::no_route:
        return "no sure route to the couple";
    case autoplay::StageEnd::game_over:
        return "game over";
    case autoplay::StageEnd::out_of_time:
        return "out of time";
    }
    // Reached only by a value outside the four above.
    return "";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << USAGE;
        return 2;
    }
    if (!autoplay::start_headless_game(argv[1])) {
        std::cerr << "lanzette-autoplay: cannot read " << argv[1] << '\n';
        return 2;
    }
    const autoplay::GameResult game = autoplay::play_game();
    for (int stage = 1; stage <= lanzette::STAGE_COUNT; ++stage) {
        std::cout << "stage " << stage << ": ";
        // stages holds a result only for stages that were played; this check also keeps the index
        // below, one less than the stage number, inside the list.
        if (stage > static_cast<int>(game.stages.size())) {
            std::cout << "not reached\n";
            continue;
        }
        const autoplay::StageResult& r = game.stages[stage - 1];
        std::cout << end_text(r.end) << ", " << r.presses << " presses, " << r.crashes
                  << " crashes\n";
    }
    // endl flushes the report before end_program ends the process.
    std::cout << (game.ending_reached ? "ending reached" : "ending not reached") << std::endl;
    // Ends as the game does: the window system goes first, the controls are never destroyed.
    platform::end_program(game.ending_reached ? 0 : 1);
}
