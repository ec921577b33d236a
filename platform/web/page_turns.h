#pragma once

namespace platform {

// The browser's turns. The program runs on the page's only thread: the browser takes input,
// draws and plays sound only while the program yields to it.

// The page's own clock, in milliseconds.
double page_ms();
// When a display frame has passed since the last turn: presents what changed and yields.
void turn_if_due();
// Presents what changed and leaves the browser to itself for about ms, idle if it has
// nothing to do: a turn that spares the processor.
void rest(double ms);
// Sends what the windows changed to the page's picture.
void present_changes();

} // namespace platform
