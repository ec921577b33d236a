#pragma once

namespace sound {

// The front end's sound output, opened once for the run before anything can play. On
// failure the game goes on silent: every command that needs sound then fails with an
// error code.
bool open_audio();
void close_audio();

} // namespace sound
