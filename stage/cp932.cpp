/*
 * Splits CP932 text into characters of one or two bytes and turns each into UTF-8 by table lookup.
 * Counting and decoding both step by cp932_character_size, so they agree on the number of
 * characters. A lead byte with no valid trail byte after it is taken as a single byte.
 */
#include "stage/cp932.h"

#include "stage/cp932_table.h"

namespace lanzette {
namespace {

bool is_lead_byte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool is_trail_byte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

std::size_t lead_index(unsigned char byte) {
    // The two lead ranges close up into one index: 0x9F gives 30, 0xE0 gives 31 and 0xFC gives 59.
    return byte <= 0x9F ? byte - 0x81 : byte - 0xE0 + 31;
}

std::size_t trail_index(unsigned char byte) {
    // 0x7F is no trail byte, so 0x7E gives 62 and 0x80 gives 63.
    return byte <= 0x7E ? byte - 0x40 : byte - 0x80 + 63;
}

std::string to_utf8(char16_t code) {
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | code >> 6);
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // 0x3042 becomes the bytes E3 81 82.
        bytes += static_cast<char>(0xE0 | code >> 12);
        bytes += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

// The character that begins the text, of cp932_character_size bytes.
char16_t code_of(std::string_view character) {
    const auto first = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return CP932_SINGLE_BYTES[first];
    // A size of two means both bytes passed their range checks, which keeps the indexes within 0
    // to 59 and 0 to 187.
    return CP932_PAIRS[lead_index(first)][trail_index(static_cast<unsigned char>(character[1]))];
}

} // namespace

std::size_t cp932_character_size(std::string_view bytes) {
    // Zero comes back for empty text alone; otherwise the loops below move on by at least one
    // byte.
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
        characters.push_back(to_utf8(code_of(bytes.substr(at, size))));
        at += size;
    }
    return characters;
}

} // namespace lanzette
