#pragma once

#include <cstdint>
#include <vector>

#include "tools/generators/pictures/picture.h"

namespace pictures {

// An RGBA PNG file, packed with stored (uncompressed) deflate blocks: no library needed.
std::vector<uint8_t> encode_png(const Picture& picture);

} // namespace pictures
