#pragma once

// The browser's side of the web media device, in web_sound.js. Paths are relative to the page;
// times are on the page's clock, in milliseconds.
extern "C" {

// Fetches the pieces, one path a line, each described by <path>.json beside it.
void lanzette_sound_prepare(const char* paths);
// How many pieces are not known yet: their manifests are still being fetched.
int lanzette_sound_pending();
// Seconds up to the piece's end; negative when the piece is unknown. A piece that the browser
// cannot decode keeps its length and plays in silence.
double lanzette_sound_length(const char* path);
// The piece open on the alias, and its close: the piece's sound is held decoded meanwhile.
void lanzette_sound_open(const char* path);
void lanzette_sound_close();
// Sounds the piece on a voice as from the given start, round after round when it loops;
// whatever the voice was sounding stops.
void lanzette_sound_start(int voice, const char* path, double started_ms, int loop);
void lanzette_sound_stop(int voice);
void lanzette_sound_set_muted(int muted);
// Writes a command and its result into the page's command log.
void lanzette_sound_log(const char* command, int result);
}
