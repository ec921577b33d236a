#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

// A piece open on the alias, as a front end sounds it. The media control keeps track of
// where the piece stands and calls each of these only where it applies: start at the
// piece's start, pause while it runs, resume while it is paused, rewind anywhere. Each
// call stands for one of the sound channel's texts ("play bgm notify", "stop bgm",
// "seek bgm to start", "status bgm mode"; the destructor for "close bgm"), so a front end
// on a system's own media control can send those texts as they are.
class MediaPiece {
  public:
    virtual ~MediaPiece() = default;
    // Sounds from the beginning; false when it cannot. loop tells whether the sound channel
    // starts the piece over at its end: it sends the seek and the play when a poll finds
    // the end, and the piece may run on into its next round ahead of them.
    virtual bool start(bool loop) = 0;
    // Holds it where it is, silent.
    virtual void pause() = 0;
    virtual void resume(bool loop) = 0;
    // Back to its start, silent, ready for the next start. A looping piece that has run on
    // into its next round may keep that round sounding, for the start to take up.
    virtual void rewind() = 0;
    // Whether a running piece has not yet passed its end; asked at each status query.
    virtual bool sounding() const = 0;
    virtual double length_seconds() const = 0;
};

// A piece opened, or why none was: one of media_error.h's codes.
struct OpenedPiece {
    std::unique_ptr<MediaPiece> piece;
    int error = 0;
};

// What a front end sounds the sound channel's commands on: the pieces opened on the alias,
// and a wave player of its own.
class MediaDevice {
  public:
    virtual ~MediaDevice() = default;
    virtual OpenedPiece open(const std::string& path) = 0;
    // Plays a wave file with the flags below: SND_ASYNC returns at once, otherwise it
    // returns when the sound has ended.
    virtual void play_wave(const std::string& path, unsigned flags) = 0;
    // Starts loading in the background what the given sound files need, so that no piece
    // waits for it; and whether that load is done, after waiting for it at most the given time.
    virtual void prepare(std::vector<std::string>) {}
    virtual bool prepared(std::chrono::milliseconds) { return true; }
    // Each command as it was sent and its result, once run, and each wave as
    // "wave <path> <flags>" before it sounds: for a device that keeps a log of them.
    virtual void log_command(std::string_view, int) {}
};

constexpr unsigned SND_ASYNC = 1;
constexpr unsigned SND_NODEFAULT = 2;

// The front end's own device, which each front end provides.
MediaDevice& system_media_device();

} // namespace sound
