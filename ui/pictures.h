#pragma once

#include <array>
#include <string>

namespace lanzette {

// The pictures of the game window, in the pictures folder under the program's folder:
// the three tile sources, the title picture and the icon.
inline constexpr std::array<const char*, 5> PICTURE_FILES = {"wall.bmp", "star.bmp", "splash.bmp",
                                                             "title.bmp", "icon.bmp"};

std::string picture_path(const std::string& file);

} // namespace lanzette
