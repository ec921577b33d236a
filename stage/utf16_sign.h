#pragma once

#include <string_view>

namespace lanzette {

// What shows that a stage file was saved as UTF-16 instead of CP932: a byte-order mark, which
// begins no CP932 text (0xFE and 0xFF are no CP932 characters), or zero bytes, which CP932 text
// never holds. In UTF-16 every line end, ASCII character and full-width space has one; without
// a mark, the file looks like UTF-16 when at least one in 32 of its two-byte units holds one
// zero byte (a line of 40 walls with its CR LF holds 2 in 42) and none holds two, as no text
// does but many binary files do.
enum class Utf16Sign { none, little_endian_mark, big_endian_mark, zero_bytes };

Utf16Sign utf16_sign(std::string_view bytes);

} // namespace lanzette
