#pragma once

#include <cstdint>

namespace platform {

// A colour written #RRGGBB, as 0xRRGGBB.
using Color = uint32_t;

constexpr uint8_t red_of(Color c) {
    return static_cast<uint8_t>(c >> 16);
}
constexpr uint8_t green_of(Color c) {
    return static_cast<uint8_t>(c >> 8);
}
constexpr uint8_t blue_of(Color c) {
    return static_cast<uint8_t>(c);
}

} // namespace platform
