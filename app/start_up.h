#pragma once

#include "stage/load_stages.h"

#include <functional>
#include <string>

namespace lanzette {

// What differs between one start of the game and another: the program, the tools, the
// benchmarks and the tests all start it through start_game.
struct GameStart {
    // Where the pictures and the sound folder lie.
    std::string folder;
    // Runs before the game window opens: the program's instance check, sound device and
    // speed measurement; a tool's or test's fixed pace.
    std::function<void()> prepare = {};
    // Fills the stages; none leaves them as they are.
    std::function<void()> stages = {};
    // False leaves the window laid out but not yet on its title screen.
    bool title = true;
};

// The start of the game, written once: sound names, folder, the front end's preparation,
// game window, stages, tiles and the title screen.
void start_game(const GameStart& start);

// The program's start: single instance, speed measurement, sound device, then start_game
// with lumodat.dat or the stage file named on the command line. A refused stage file is told
// with the front end's advice. data_from_program is the way from the program's folder to its
// data (data_folder), empty where the data lies beside it.
void Main(const StageFileAdvice& advice, const std::string& stage_file = {},
          const std::string& data_from_program = {});

// Writes the sound names into the game state.
void fill_sound_names();

} // namespace lanzette
