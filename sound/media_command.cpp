/*
 * Translates between the command texts and the devices' terms. Five commands must match a fixed
 * text whole, while an open command is cut at its prefix and its last alias to get the path
 * between them. Status replies go the other way, into a buffer the caller supplies.
 */
#include "sound/media_command.h"

#include <algorithm>
#include <array>
#include <utility>

namespace sound {

namespace {

constexpr std::string_view OPEN = "open ";
constexpr std::string_view ALIAS = " alias ";
constexpr std::string_view THE_ALIAS = "bgm";

constexpr std::array<std::pair<std::string_view, MediaVerb>, 5> FIXED_COMMANDS = {{
    {"play bgm notify", MediaVerb::play},
    {"status bgm mode", MediaVerb::status},
    {"stop bgm", MediaVerb::stop},
    {"close bgm", MediaVerb::close},
    {"seek bgm to start", MediaVerb::seek_to_start},
}};

} // namespace

std::optional<MediaCommand> parse_media_command(std::string_view text) {
    for (const auto& [command, verb] : FIXED_COMMANDS)
        if (text == command) return MediaCommand{verb, {}};
    if (!text.starts_with(OPEN)) return std::nullopt;
    // The path is not quoted and may hold spaces, even " alias ": only the last one counts.
    std::string_view rest = text.substr(OPEN.size());
    std::size_t alias = rest.rfind(ALIAS);
    // An empty path is refused: after "open " the rest is then " alias bgm", with the alias at 0.
    if (alias == std::string_view::npos || alias == 0) return std::nullopt;
    if (rest.substr(alias + ALIAS.size()) != THE_ALIAS) return std::nullopt;
    return MediaCommand{MediaVerb::open, std::string(rest.substr(0, alias))};
}

void write_reply(std::string_view mode, std::string* reply, int reply_length) {
    if (!reply || reply_length <= 0) return;
    std::string_view text = mode.substr(0, std::size_t(reply_length));
    // Only the overwritten part changes: "playing" over 80 blanks leaves 73 blanks behind it.
    reply->replace(0, std::min(reply->size(), text.size()), text);
}

} // namespace sound
