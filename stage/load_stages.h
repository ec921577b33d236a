#pragma once

#include <string>

namespace lanzette {

// What the message about a refused stage file tells the player to do, in the words of the
// front end that runs the game: the desktop names its checker, the page its button. Both are
// texts to translate; %s stands for the file's path.
struct StageFileAdvice {
    // The last lines of the message about a file without a start, or an empty one.
    const char* check;
    // The first line of the message about an empty file; null: an empty file is told as one
    // whose stages have no start.
    const char* empty;
};

// The desktop's: run the stage checker.
extern const StageFileAdvice CHECKER_ADVICE;

// Reads "lumodat.dat" from the current folder, or else from the program's folder, into the
// game's stages; ends the program with a message when neither can be read or when a stage is
// left without a start.
void load_stages(const StageFileAdvice& advice);

// Reads the stage file at path into the game's stages, with the checks of load_stages but no
// other folder to fall back on.
void load_named_stage_file(const std::string& path, const StageFileAdvice& advice);

} // namespace lanzette
