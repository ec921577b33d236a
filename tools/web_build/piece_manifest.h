#pragma once

#include <optional>
#include <string>

namespace web_sound {

// The same sound as AAC in MP4, for browsers that cannot decode the first file. Its decoder
// puts out priming + end + tail + padding frames; browsers differ in whether they trim them.
struct AacFile {
    std::string file; // beside the manifest
    long priming;
    long padding;
};

// What the browser's media device needs to know of a piece before it plays it. The served
// file holds end + tail frames: the piece up to its last event, then its ring-out.
struct PieceManifest {
    std::string file; // beside the manifest
    int rate;
    long end;  // frames: where the piece reports its end, and where a looping piece starts over
    long tail; // frames of ring-out after the end; a looping piece sounds it over its next start
    std::optional<AacFile> aac = std::nullopt;
};

// The manifest as a JSON object on one line.
std::string manifest_json(const PieceManifest& piece);

} // namespace web_sound
