#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "seam/media_device.h"

namespace sound {

// The sound channel's media control, the same on every front end: it reads the command
// texts "open <path> alias bgm", "play bgm notify", "status bgm mode", "stop bgm",
// "close bgm" and "seek bgm to start", keeps the state of the piece open on the alias and
// answers; the device only sounds.
class MediaControl {
  public:
    explicit MediaControl(MediaDevice& device) : device_(device) {}

    // 0 on success, one of media_error.h's codes otherwise. A status query writes the mode
    // ("playing" or "stopped") at the start of reply, at most reply_length characters. loop
    // is the sound channel's flag that the piece starts over at its end, for a play to pass on.
    int send_string(std::string_view command, std::string* reply, int reply_length, bool loop);
    // Plays a wave file on the device's wave player, leaving the alias alone.
    void play_sound(std::string_view path, unsigned flags);
    // Length of the piece open on the alias, or a negative value when none is.
    double piece_length_seconds() const;
    void prepare(std::vector<std::string> files) { device_.prepare(std::move(files)); }
    bool prepared(std::chrono::milliseconds wait) { return device_.prepared(wait); }

  private:
    enum class Position { at_start, running, paused };

    int run(std::string_view command, std::string* reply, int reply_length, bool loop);
    int open(const std::string& path);
    int play(bool loop);

    MediaDevice& device_;
    std::unique_ptr<MediaPiece> piece_;
    Position position_ = Position::at_start;
};

// The media control that the sound channel talks to: over the front end's own device,
// unless a test installs another.
MediaControl& media_control();
// Installs a device with a media control of its own, nothing open on it; nullptr goes back
// to the front end's device.
void set_media_device(MediaDevice* device);

} // namespace sound
