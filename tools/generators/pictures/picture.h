#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct Rgba {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
    bool operator==(const Rgba&) const = default;
};

// A colour written #RRGGBB, as 0xRRGGBB.
constexpr Rgba rgb(uint32_t hex) {
    return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8),
            static_cast<uint8_t>(hex), 255};
}

class Picture {
  public:
    Picture(int width, int height, Rgba fill = rgb(0x000000));
    int width() const { return width_; }
    int height() const { return height_; }
    Rgba at(int x, int y) const { return pixels_[index(x, y)]; }
    // Drawing may overhang the edge; what falls outside is dropped.
    void set(int x, int y, Rgba c);

  private:
    size_t index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// 24 bits per pixel: alpha is dropped.
void save_bmp(const Picture& picture, const std::string& path);

} // namespace pictures
