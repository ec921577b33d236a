/*
 * Builds the manifest by joining strings: numbers go in as they are, file names through
 * json_string, and the aac member appears only when the piece has one.
 */
#include "tools/web_build/piece_manifest.h"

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
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace

std::string manifest_json(const PieceManifest& piece) {
    std::string json =
        "{\"file\": " + json_string(piece.file) + ", \"rate\": " + std::to_string(piece.rate) +
        ", \"end\": " + std::to_string(piece.end) + ", \"tail\": " + std::to_string(piece.tail);
    if (piece.aac)
        json += ", \"aac\": {\"file\": " + json_string(piece.aac->file) +
                ", \"priming\": " + std::to_string(piece.aac->priming) +
                ", \"padding\": " + std::to_string(piece.aac->padding) + "}";
    return json + "}";
}

} // namespace web_sound
