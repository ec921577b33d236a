#include "stage/cp932.h"

#include <iconv.h>

namespace lanzette {
namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

const iconv_t NO_CONVERTER = reinterpret_cast<iconv_t>(-1);

// The browser's C library knows CP932 only as its JIS X 0208 core, Shift_JIS, which has every
// character that stage files draw with.
#ifndef LANZETTE_CP932_ICONV_NAME
#define LANZETTE_CP932_ICONV_NAME "CP932"
#endif

iconv_t converter() {
    static const iconv_t cd = iconv_open("UTF-8", LANZETTE_CP932_ICONV_NAME);
    return cd;
}

bool is_lead_byte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool is_trail_byte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The character as UTF-8. iconv gets exactly its bytes, so it never reads past the end of the
// text.
std::string to_utf8(std::string_view character) {
    const iconv_t cd = converter();
    if (cd == NO_CONVERTER) return std::string(REPLACEMENT_CHARACTER);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(character.data());
    std::size_t in_left = character.size();
    char out[8];
    char* out_at = out;
    std::size_t out_left = sizeof out;
    if (iconv(cd, &in, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0)
        return std::string(REPLACEMENT_CHARACTER);
    return std::string(out, out_at);
}

} // namespace

bool cp932_converter_available() {
    return converter() != NO_CONVERTER;
}

std::size_t cp932_character_size(std::string_view bytes) {
    if (bytes.empty()) return 0;
    return bytes.size() >= 2 && is_lead_byte(static_cast<unsigned char>(bytes[0])) &&
                   is_trail_byte(static_cast<unsigned char>(bytes[1]))
               ? 2
               : 1;
}

std::size_t count_cp932_characters(std::string_view bytes) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < bytes.size(); ++count)
        at += cp932_character_size(bytes.substr(at));
    return count;
}

std::vector<std::string> decode_cp932(std::string_view bytes) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t size = cp932_character_size(bytes.substr(at));
        characters.push_back(to_utf8(bytes.substr(at, size)));
        at += size;
    }
    return characters;
}

} // namespace lanzette
