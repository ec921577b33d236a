/*
 * Guesses from the raw bytes whether stage text is UTF-8; the glyph searches work only if the
 * compiler stores these literals as UTF-8.
 */
#include "stage/utf8_sign.h"

namespace lanzette {

Utf8Sign utf8_sign(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return Utf8Sign::byte_order_mark;
    if (bytes.find("□") != std::string_view::npos) return Utf8Sign::wall;
    if (bytes.find("Ｓ") != std::string_view::npos) return Utf8Sign::start;
    if (bytes.find("☆") != std::string_view::npos) return Utf8Sign::couple;
    return Utf8Sign::none;
}

} // namespace lanzette
