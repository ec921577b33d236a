#pragma once

#include "app/command_line.h"

namespace lanzette {

// Answers --help, --version and a bad command line; returns the exit status.
int answer_command_line(const Options& options);

// Hands the player's choices, from the command line over the remembered settings, to the
// platform, the sound and the screens, and remembers later changes of view and mute.
void apply_player_choices(const Options& options);

} // namespace lanzette
