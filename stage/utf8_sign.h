#pragma once

#include <string_view>

namespace lanzette {

// What shows that a stage file was saved as UTF-8 instead of CP932: a byte-order mark, or one
// of the format's glyphs in its UTF-8 form, which stage text in CP932 hardly ever holds.
enum class Utf8Sign { none, byte_order_mark, wall, start, couple };

// The first sign found: the byte-order mark, else □, Ｓ, ☆ in that order.
Utf8Sign utf8_sign(std::string_view bytes);

} // namespace lanzette
