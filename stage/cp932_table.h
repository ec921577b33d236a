#pragma once

#include <cstddef>

namespace lanzette {

// CP932's lead bytes (0x81 to 0x9F, 0xE0 to 0xFC) and trail bytes (0x40 to 0x7E, 0x80 to 0xFC).
inline constexpr std::size_t CP932_LEAD_BYTES = 60;
inline constexpr std::size_t CP932_TRAIL_BYTES = 188;

// What each CP932 byte on its own and each lead byte with a trail byte read as: one code point
// of Unicode's Basic Multilingual Plane, U+FFFD where nothing is assigned. Written by
// lanzette-cp932-table (tools/generators/cp932_table_main.cpp) from iconv's CP932.
extern const char16_t CP932_SINGLE_BYTES[256];
extern const char16_t CP932_PAIRS[CP932_LEAD_BYTES][CP932_TRAIL_BYTES];

} // namespace lanzette
