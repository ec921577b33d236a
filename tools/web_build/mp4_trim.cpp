#include "tools/web_build/mp4_trim.h"

#include <string_view>

namespace web_sound {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::uint64_t big(Bytes bytes) {
    std::uint64_t value = 0;
    for (std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

// The body of the first box of the given type among the boxes in bytes; nothing if missing.
std::optional<Bytes> find_box(Bytes bytes, std::string_view type) {
    while (bytes.size() >= 8) {
        std::uint64_t size = big(bytes.first(4));
        std::size_t header = 8;
        if (size == 1) {
            if (bytes.size() < 16) return std::nullopt;
            size = big(bytes.subspan(8, 8));
            header = 16;
        } else if (size == 0) {
            size = bytes.size();
        }
        if (size < header || size > bytes.size()) return std::nullopt;
        const Bytes tag = bytes.subspan(4, 4);
        if (std::string_view(reinterpret_cast<const char*>(tag.data()), 4) == type)
            return bytes.subspan(header, size - header);
        bytes = bytes.subspan(size);
    }
    return std::nullopt;
}

std::optional<Bytes> find_path(Bytes bytes, std::initializer_list<std::string_view> path) {
    std::optional<Bytes> at = bytes;
    for (std::string_view type : path)
        if (!(at = find_box(*at, type))) return std::nullopt;
    return at;
}

// The time scale and, after it, the duration of an mvhd or mdhd box, by its version.
std::optional<std::pair<std::uint64_t, std::uint64_t>> scale_and_duration(Bytes header) {
    if (header.empty()) return std::nullopt;
    const bool wide = header[0] == 1;
    const std::size_t at = wide ? 20 : 12, size = wide ? 8 : 4;
    if (header.size() < at + 4 + size) return std::nullopt;
    return std::pair{big(header.subspan(at, 4)), big(header.subspan(at + 4, size))};
}

} // namespace

std::optional<AacTrim> read_aac_trim(Bytes mp4) {
    const std::optional<Bytes> movie = find_path(mp4, {"moov", "mvhd"});
    const std::optional<Bytes> track = find_path(mp4, {"moov", "trak"});
    if (!movie || !track) return std::nullopt;
    const std::optional<Bytes> edits = find_path(*track, {"edts", "elst"});
    const std::optional<Bytes> media = find_path(*track, {"mdia", "mdhd"});
    const std::optional<Bytes> times = find_path(*track, {"mdia", "minf", "stbl", "stts"});
    if (!edits || !media || !times) return std::nullopt;
    const auto movie_scale = scale_and_duration(*movie);
    const auto media_scale = scale_and_duration(*media);
    if (!movie_scale || !media_scale || movie_scale->first == 0) return std::nullopt;

    // One edit: the sound, from its media time on, for its duration in the movie's scale.
    if (edits->size() < 8 || big(edits->subspan(4, 4)) != 1) return std::nullopt;
    const bool wide = (*edits)[0] == 1;
    const std::size_t size = wide ? 8 : 4;
    if (edits->size() < 8 + 2 * size + 4) return std::nullopt;
    const std::uint64_t duration = big(edits->subspan(8, size));
    const std::uint64_t start = big(edits->subspan(8 + size, size));
    if ((wide && start >> 63) || (!wide && start >> 31)) return std::nullopt; // an empty edit
    const std::uint64_t scaled = duration * media_scale->first;
    if (scaled % movie_scale->first) return std::nullopt;

    // Every sample is one AAC frame, whatever duration the table gives the last.
    if (times->size() < 8) return std::nullopt;
    const std::uint64_t entries = big(times->subspan(4, 4));
    if (times->size() < 8 + 8 * entries) return std::nullopt;
    std::uint64_t samples = 0;
    for (std::uint64_t i = 0; i < entries; ++i)
        samples += big(times->subspan(8 + 8 * i, 4));

    const long frames = long(scaled / movie_scale->first);
    const long padding = long(samples) * AAC_FRAME - long(start) - frames;
    if (padding < 0) return std::nullopt;
    return AacTrim{int(media_scale->first), long(start), frames, padding};
}

} // namespace web_sound
