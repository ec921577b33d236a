/*
 * Writes a piece's manifest as one line of JSON, with the file name quoted and escaped and the
 * counts as plain numbers.
 */
#include "tools/piece_manifest.h"

#include <cstdio>

namespace web_sound {

namespace {

std::string json_string(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Six characters and the closing zero.
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            // Bytes from 0x80 up also land here, thanks to the unsigned cast above, so UTF-8 text
            // passes unchanged.
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace

std::string manifest_json(const PieceManifest& piece) {
    return "{\"file\": " + json_string(piece.file) + ", \"rate\": " + std::to_string(piece.rate) +
           ", \"end\": " + std::to_string(piece.end) + ", \"tail\": " + std::to_string(piece.tail) +
           "}";
}

} // namespace web_sound
