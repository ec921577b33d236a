/*
 * Tells UTF-16 by its byte-order mark, or else by how many two-byte units hold a single zero byte.
 */
#include "stage/utf16_sign.h"

#include <cstddef>

namespace lanzette {

namespace {

// At least one unit in this many with one zero byte.
constexpr std::size_t UNITS_PER_ZERO = 32;

} // namespace

Utf16Sign utf16_sign(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return Utf16Sign::little_endian_mark;
    if (bytes.starts_with("\xFE\xFF")) return Utf16Sign::big_endian_mark;
    std::size_t with_one_zero = 0;
    const std::size_t units = bytes.size() / 2;
    for (std::size_t unit = 0; unit < units; ++unit) {
        const int zeros = (bytes[2 * unit] == '\0') + (bytes[2 * unit + 1] == '\0');
        // One unit of two zeros settles it, whatever the count so far.
        if (zeros == 2) return Utf16Sign::none;
        with_one_zero += zeros;
    }
    // Of 100 units, 4 are enough (128 >= 100) and 3 are not (96). Without units > 0, an empty file
    // would pass as 0 >= 0.
    return units > 0 && with_one_zero * UNITS_PER_ZERO >= units ? Utf16Sign::zero_bytes
                                                                : Utf16Sign::none;
}

} // namespace lanzette
