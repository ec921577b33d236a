#pragma once

#include "platform/color.h"
#include "platform/picture.h"

#include <string>

namespace platform {

// The game window's default font.
inline const std::string DEFAULT_FONT_FAMILY = "IPAPGothic";
constexpr double DEFAULT_FONT_POINTS = 9.0;

// A face at one size, as the front end draws it.
struct Font;

enum class Align { left, center };

// Each front end draws text in its own way, behind these.

// A font of the family (the best match when it is missing) at a size in points, which may
// be fractional. Fonts are kept for the whole run. Null only when no font at all can be found.
const Font* font(const std::string& family, double points);

// The height of a line, and the width of a line of UTF-8 text, in pixels.
int font_height(const Font& font);
int text_width(const Font& font, const std::string& text);

// A line of UTF-8 text in fore on a ground of back, as large as the text. With a wrap width
// above 0, the text is broken into lines no wider, each placed across by align.
Picture render_text(const Font& font, const std::string& text, Color fore, Color back,
                    int wrap_width = 0, Align align = Align::left);

// Whether the font that a family resolves to (maybe a stand-in) has every character of a
// UTF-8 text.
bool font_covers(const std::string& family, const std::string& text);

} // namespace platform
