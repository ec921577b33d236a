#pragma once

#include <SDL.h>

namespace platform {

// Keys and pads, for players who find the mouse awkward. Space, Enter and a pad's south
// button are a mouse button pressed in the middle of the picture, so every rule for mouse
// presses holds for them; the other keys change the view, the sound or end the game.
void handle_key_or_pad(const SDL_Event& e);

// Who hears M, the key that mutes and unmutes all sound.
void on_mute_key(void (*handler)());

// Who hears of Ctrl+= at the largest scale whose window fits the desktop, and which it is.
void on_scale_limit(void (*handler)(int largest));

} // namespace platform
