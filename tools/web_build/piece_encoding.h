#pragma once

#include <filesystem>
#include <optional>

#include "tools/web_build/mp4_trim.h"

namespace web_sound {

// Encodes one rendering of a piece twice: as Ogg Opus (opusenc), which most browsers decode,
// and as AAC-LC in MP4 (ffmpeg), which every Safari in use decodes. Returns where the sound
// lies in the AAC decoder's frames; nothing, with the reason in why, when an encoder fails.
std::optional<AacTrim> encode_piece(const std::filesystem::path& render,
                                    const std::filesystem::path& opus,
                                    const std::filesystem::path& m4a, const char*& why);

} // namespace web_sound
