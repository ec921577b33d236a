#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

// The media device behind the sound channel: it understands the command texts
// "open <path> alias bgm", "play bgm notify", "status bgm mode", "stop bgm",
// "close bgm" and "seek bgm to start", and has a wave player of its own.
class MediaDevice {
  public:
    virtual ~MediaDevice() = default;
    // 0 on success, an error code otherwise. A status query writes the mode
    // ("playing", "stopped", ...) at the start of reply, at most reply_length characters.
    virtual int send_string(std::string_view command, std::string* reply, int reply_length) = 0;
    // Runs a command whose result nobody reads.
    virtual void execute(std::string_view command) = 0;
    // Plays a wave file; SND_ASYNC returns at once, otherwise returns when it has ended.
    virtual void play_sound(std::string_view path, unsigned flags) = 0;
    // Length of the piece open under the alias, or a negative value when unknown.
    virtual double piece_length_seconds() const { return -1; }
    // Starts loading in the background what the given sound files need, so that no piece
    // waits for it; and whether that load is done, after waiting for it at most the given time.
    virtual void prepare(std::vector<std::string>) {}
    virtual bool prepared(std::chrono::milliseconds) { return true; }
};

constexpr unsigned SND_ASYNC = 1;
constexpr unsigned SND_NODEFAULT = 2;

// The device that sound_ctl talks to: the front end's own, unless a test installs another.
MediaDevice& media_device();
// The front end's own device, which each front end provides.
MediaDevice& system_media_device();
void set_media_device(MediaDevice* device);
// Lets the device load in the background what the given sound files need, while
// start-up goes on.
void prepare_media_device(std::vector<std::string> files);
// Whether that load is done, after waiting for it at most the given time.
bool media_device_prepared(std::chrono::milliseconds wait);

} // namespace sound
