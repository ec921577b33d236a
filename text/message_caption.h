#pragma once

#include "text/language.h"

namespace lanzette {

// The caption of the game's message boxes: the game's name.
inline constexpr const char* MESSAGE_CAPTION = N_("ランツェット");

} // namespace lanzette
