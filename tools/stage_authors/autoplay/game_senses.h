#pragma once

#include "tools/stage_authors/autoplay/arrow_rules.h"

namespace autoplay {

// The player's hands and eyes on the headless game window: the mouse, the screen in front,
// the arrow, and the passing of the game's ticks.

enum class Screen { title, stage, clear, game_over, ending, none };

Screen front_screen();

// A button going down or up in the middle of the window; the game handles it at once.
void press_button();
void release_button();

// Lets simulated time run until the game's tick has come once.
void wait_one_tick();

// The arrow as the board shows it, with the player's own hand.
ArrowState look_at_arrow(Hand hand);

} // namespace autoplay
