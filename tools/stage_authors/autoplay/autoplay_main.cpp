/*
 * Runs the autoplayer from the command line and reports how far it got. main settles the options,
 * starts the headless game on the given file, lets play_game run to its end and only then prints,
 * so nothing appears on standard output while the game is being played. Each stage gets its line
 * from the collected results, with its presses below it when the route is asked for. The exit
 * status follows from whether the ending was reached.
 */
#include <iostream>
#include <string>
#include <vector>

#include "seam/program.h"
#include "state/game_state.h"
#include "tools/stage_authors/autoplay/autoplayer.h"
#include "tools/stage_authors/autoplay/headless_game.h"

namespace {

constexpr const char* USAGE = R"(usage: lanzette-autoplay [--route] FILE
       lanzette-autoplay --help | --version
Plays the game headless on the CP932 stage file FILE with the mouse alone, from the title
through the six stages, and prints one line per stage: whether it was cleared, with how
many presses on the board and how many crashes; then whether the ending was reached.
  --route    also print, under each stage, every press of the route it played: the cell
             where the arrow stood (column and row), the way it faced, and how many cells
             it ran before the button was let go or it reached the couple
  --help     print this help and end
  --version  print the version and end
Exit status: 0 the ending was reached, 1 it was not, 2 FILE cannot be read or the
command line is wrong.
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
    return "";
}

const char* direction_name(int direction) {
    switch (direction) {
    case lanzette::DIR_UP:
        return "up";
    case lanzette::DIR_RIGHT:
        return "right";
    case lanzette::DIR_DOWN:
        return "down";
    case lanzette::DIR_LEFT:
        return "left";
    }
    return "nowhere";
}

// Presses are numbered from 1 in the output, though the vector counts from 0.
void print_route(const std::vector<autoplay::Press>& route) {
    for (std::size_t i = 0; i < route.size(); ++i) {
        const autoplay::Press& p = route[i];
        std::cout << "  press " << i + 1 << " at column " << p.x << " row " << p.y << " facing "
                  << direction_name(p.direction) << ": " << p.steps
                  << (p.steps == 1 ? " step" : " steps");
        switch (p.end) {
        // A press that ended by letting go adds nothing: its line stops after the step count.
        case autoplay::PressEnd::released:
            break;
        case autoplay::PressEnd::couple:
            std::cout << ", then the couple";
            break;
        case autoplay::PressEnd::wall:
            std::cout << ", then a wall";
            break;
        }
        std::cout << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--help") {
        std::cout << USAGE;
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << "lanzette-autoplay " << LANZETTE_VERSION << '\n';
        return 0;
    }
    // The option is recognised only as the first argument; after the file name it makes the
    // command line wrong.
    const bool route = !args.empty() && args[0] == "--route";
    // With --route there must be two arguments, otherwise one. A lone --route fails here because
    // one argument is not two, and --help followed by a file name fails because two are not one. A
    // last argument that starts with a dash is taken for an unknown option, not a file.
    if (args.size() != (route ? 2u : 1u) || args.back().starts_with("-")) {
        std::cerr << USAGE;
        return 2;
    }
    const std::string& path = args.back();
    // This has to succeed before play_game, whose first click expects the title screen.
    if (!autoplay::start_headless_game(path)) {
        std::cerr << "lanzette-autoplay: cannot read " << path << '\n';
        return 2;
    }
    const autoplay::GameResult game = autoplay::play_game();
    for (int stage = 1; stage <= lanzette::STAGE_COUNT; ++stage) {
        std::cout << "stage " << stage << ": ";
        // Play ends at the first stage that is not cleared, so the results can be shorter than the
        // list of stages. If stage 3 fails, three results exist and stages 4 and up are printed as
        // not reached.
        if (stage > static_cast<int>(game.stages.size())) {
            std::cout << "not reached\n";
            continue;
        }
        const autoplay::StageResult& r = game.stages[stage - 1];
        std::cout << end_text(r.end) << ", " << r.presses << " presses, " << r.crashes
                  << " crashes\n";
        if (route) print_route(r.route);
    }
    // endl flushes the report before end_program takes over.
    std::cout << (game.ending_reached ? "ending reached" : "ending not reached") << std::endl;
    // Ends as the game does: the window system goes first, the controls are never destroyed.
    platform::end_program(game.ending_reached ? 0 : 1);
}
