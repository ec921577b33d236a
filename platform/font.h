#pragma once

#include <SDL_ttf.h>

#include <string>

namespace platform {

// The game window's default font.
inline const std::string DEFAULT_FONT_FAMILY = "IPAPGothic";
constexpr double DEFAULT_FONT_POINTS = 9.0;

// A font of the family (found through fontconfig, best match when it is missing) at a
// size in points, which may be fractional. Fonts are kept for the whole run.
// Null only when no font at all can be found.
TTF_Font* font(const std::string& family, double points);

// The file fontconfig gives for a family, after our own substitutions.
std::string font_file(const std::string& family);

// Whether the font that a family resolves to (maybe a stand-in) has every character of a
// UTF-8 text.
bool font_covers(const std::string& family, const std::string& text);

} // namespace platform
