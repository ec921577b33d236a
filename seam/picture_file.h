#pragma once

#include "platform/picture.h"

#include <optional>
#include <string>

namespace platform {

// The picture in a BMP file; nothing when the file cannot be read as one. Each front end
// reads pictures in its own way.
std::optional<Picture> read_picture(const std::string& path);

} // namespace platform
