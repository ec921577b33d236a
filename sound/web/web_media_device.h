#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sound/media_device.h"

namespace sound {

// The media device in the browser: the pieces of the sound folder as tools/web_sound.sh
// renders them, fetched up front and decoded while open or sounding, played through Web Audio
// (web_sound.js). It keeps time on the page's clock, so a piece plays, ends and starts over
// on time also while the page has had no gesture yet to let sound out, or while its sound
// is still decoding.
class WebMediaDevice : public MediaDevice {
  public:
    // loop is the sound channel's flag that the open piece starts over at its end. It is read
    // at each play, so that a looping piece's sound runs on into its next round without a
    // gap, ahead of the poll that finds the end and sends the seek and the play.
    explicit WebMediaDevice(const bool& loop) : loop_(loop) {}

    int send_string(std::string_view command, std::string* reply, int reply_length) override;
    void execute(std::string_view command) override;
    void play_sound(std::string_view path, unsigned flags) override;
    double piece_length_seconds() const override;
    // Starts fetching the given pieces, so that no piece waits for them.
    void prepare(std::vector<std::string> pieces) override;
    // Whether every piece's length is known (or it failed): it can then be opened and timed.
    // It cannot wait: the browser goes on with a load only while the page's thread is free.
    bool prepared(std::chrono::milliseconds wait) override;

  private:
    enum class Position { at_start, running, paused };

    struct OpenPiece {
        std::string path;
        double length_ms;
    };

    int run(std::string_view command, std::string* reply, int reply_length);
    int open(const std::string& path);
    void play();
    void stop();
    void seek_to_start();
    void silence();
    bool sounding() const;
    void follow_mute();

    const bool& loop_;
    std::optional<OpenPiece> piece_;
    Position position_ = Position::at_start;
    double started_ms_ = 0; // running: when the current round began
    double elapsed_ms_ = 0; // paused: how far the round had come
    bool looping_ = false;  // running: the sound goes on into the next round by itself
    // At the start after a seek: the sound already runs in the round that began at started_ms_.
    bool carried_ = false;
    bool muted_ = false;
};

} // namespace sound
