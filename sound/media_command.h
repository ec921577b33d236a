#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sound {

enum class MediaVerb { open, play, status, stop, close, seek_to_start };

struct MediaCommand {
    MediaVerb verb;
    std::string path; // the file, for open only
};

// Reads one of the command texts on the alias "bgm"; nothing for any other text.
std::optional<MediaCommand> parse_media_command(std::string_view text);

// Writes a status query's mode at the start of reply, at most reply_length characters of it.
void write_reply(std::string_view mode, std::string* reply, int reply_length);

} // namespace sound
