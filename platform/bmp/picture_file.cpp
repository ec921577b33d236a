#include "seam/picture_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {

namespace {

std::uint32_t little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + i];
    return v;
}

} // namespace

// For front ends without an image library (the browser's, the null one): the game's pictures
// are uncompressed BMPs of 24 or 32 bits a pixel, which this reads; anything else counts as
// unreadable.
std::optional<Picture> read_picture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const std::vector<unsigned char> b{std::istreambuf_iterator<char>(in), {}};
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint32_t pixels_at = little(b, 10, 4);
    const std::uint32_t header = little(b, 14, 4);
    const auto width = static_cast<std::int32_t>(little(b, 18, 4));
    const auto height = static_cast<std::int32_t>(little(b, 22, 4));
    const std::uint32_t bits = little(b, 28, 2);
    const std::uint32_t compression = little(b, 30, 4);
    // BI_BITFIELDS with 32 bits is the usual BGRX layout, as SDL writes it.
    const bool plain = compression == 0 || (compression == 3 && bits == 32);
    if (header < 40 || width <= 0 || height == 0 || height == INT32_MIN || !plain ||
        (bits != 24 && bits != 32) || width > 1 << 14 || height > 1 << 14 || height < -(1 << 14))
        return std::nullopt;
    const int rows = height < 0 ? -height : height;
    const std::size_t pitch = (static_cast<std::size_t>(width) * bits / 8 + 3) / 4 * 4;
    if (pixels_at > b.size() || b.size() - pixels_at < pitch * rows) return std::nullopt;
    Picture picture(width, rows);
    for (int y = 0; y < rows; ++y) {
        // Rows run from the bottom up unless the height is negative.
        const std::size_t row = pixels_at + pitch * (height < 0 ? y : rows - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::size_t p = row + static_cast<std::size_t>(x) * (bits / 8);
            picture.at(x, y) = static_cast<Color>(b[p + 2]) << 16 | b[p + 1] << 8 | b[p];
        }
    }
    return picture;
}

} // namespace platform
