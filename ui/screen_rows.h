#pragma once

#include "platform/color.h"
#include "platform/label.h"

#include <array>
#include <cstdint>

namespace lanzette {

// Where a label's box stands across its 640-pixel screen.
enum class Across { centred, left_50 };

// One line of the title screen: everything that loading the window and laying out the
// texts decide about one element of Label1.
struct TitleRow {
    const char* caption; // null where the text is made at layout time
    double size;         // times font_size
    platform::Color colour;
    platform::Align align; // of the text inside its box
    int16_t top;
    int16_t height;
    Across across;
};

// One centred, 30-pixel-high line of the ending screen, an element of Label4.
struct EndingRow {
    const char* caption;
    double size; // times font_size
    platform::Color colour;
    int16_t top;
};

// Indexed like the label arrays: row 0 stands for the unused element 0.
extern const std::array<TitleRow, 13> TITLE_ROWS;
extern const std::array<EndingRow, 14> ENDING_ROWS;

} // namespace lanzette
