#pragma once

#include <string>

namespace lanzette {

// The texts of the four screens, set while the game window is laid out.
void set_title_texts();
void place_title_labels();
void set_clear_text();
void set_gameover_text();
void set_ending_texts();

// The caption of the clear screen after stage n.
std::string clear_caption(int n);

} // namespace lanzette
