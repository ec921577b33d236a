#pragma once

// How the game feels, measured by calling the game's own procedures in its running window:
// the calibration count, the arrow's pace while a button is held, the idle spin, the slides
// and the crash effect. The desktop's game_feel_bench and the page's game_feel_web both
// measure with this, so that their figures differ only by the front end.

#include <string>

namespace game_feel {

// The seconds that work takes.
double seconds_of(void (*work)());

// The wait window's count of timer ticks over its pumps, as the game's start runs it; the
// window goes again. Prints "wait_ticks N".
void calibrate();

// Holds the button on an open board for three seconds: the cells that the arrow goes a second.
double cells_per_second();
// One step on an open board, the pause after it included.
double step_ms();
// The arrow's idle spin on the title: milliseconds per quarter turn.
double spin_period_ms();
// A busy pause with nothing drawn: this machine's speed of the moment.
double bare_pause_seconds();

// The three slides one after the other (from the title, a clear and a crash): their seconds,
// and their length in bare pauses measured before and after each, which takes out the drift
// of the machine's speed. Prints "slide_from_KIND_s S" for each, then ends the line.
struct Slides {
    double seconds = 0;
    double in_bare_pauses = 0;
};
Slides slides();

// One run of every figure, one line each, each name ending in _ + at (the view measured).
void measure_at(const std::string& at);

// Pumps for a second: the window manager and the display settle after a change of view.
void settle();

} // namespace game_feel
