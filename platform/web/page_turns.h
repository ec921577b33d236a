#pragma once

namespace platform {

// The browser's turns. The program runs on the page's only thread: the browser takes input,
// draws and plays sound only while the program yields to it.

// When a display frame has passed since the last turn: presents what changed and yields.
void turn_if_due();
// Sends what the windows changed to the page's picture.
void present_changes();

} // namespace platform
