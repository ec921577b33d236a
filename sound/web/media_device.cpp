#include "sound/web/media_device.h"

#include <emscripten.h>

#include <cmath>
#include <memory>

#include "sound/media_error.h"
#include "sound/mute.h"
#include "sound/web/web_sound_js.h"

namespace sound {

namespace {

constexpr int ALIAS_VOICE = 0;
constexpr int WAVE_PLAYER_VOICE = 1;

double now_ms() {
    return emscripten_get_now();
}

// Tells the page when the game's mute has changed: before anything sounds, and after each
// command.
void follow_mute() {
    static bool followed = false;
    if (muted() == followed) return;
    followed = muted();
    lanzette_sound_set_muted(followed);
}

// The piece on the alias's voice, timed on the page's clock from the moment its round began.
class WebPiece : public MediaPiece {
  public:
    WebPiece(std::string path, double length_ms) : path_(std::move(path)), length_ms_(length_ms) {
        lanzette_sound_open(path_.c_str());
    }
    ~WebPiece() override {
        silence();
        lanzette_sound_close();
    }

    bool start(bool loop) override {
        // A sound carried on by the seek before goes on: its round began at started_ms_.
        if (!looping_) sound_from(now_ms(), loop);
        return true;
    }

    void pause() override {
        elapsed_ms_ = now_ms() - started_ms_;
        silence();
    }

    void resume(bool loop) override { sound_from(now_ms() - elapsed_ms_, loop); }

    void rewind() override {
        const double elapsed = now_ms() - started_ms_;
        if (looping_ && length_ms_ > 0 && elapsed >= length_ms_) {
            // The sound has gone on into the next round by itself: the piece starts over where
            // that round began, however many rounds have passed since the last poll.
            started_ms_ += std::floor(elapsed / length_ms_) * length_ms_;
        } else {
            silence();
        }
    }

    bool sounding() const override { return now_ms() - started_ms_ < length_ms_; }
    double length_seconds() const override { return length_ms_ / 1000; }

  private:
    void sound_from(double started_ms, bool loop) {
        follow_mute();
        started_ms_ = started_ms;
        looping_ = loop;
        lanzette_sound_start(ALIAS_VOICE, path_.c_str(), started_ms_, looping_);
    }

    void silence() {
        lanzette_sound_stop(ALIAS_VOICE);
        looping_ = false;
    }

    std::string path_;
    double length_ms_;
    double started_ms_ = 0; // when the current round began
    double elapsed_ms_ = 0; // paused: how far the round had come
    // The voice sounds round after round by itself; after a seek, until the start that takes
    // the round up, or the close.
    bool looping_ = false;
};

} // namespace

OpenedPiece WebMediaDevice::open(const std::string& path) {
    const double seconds = lanzette_sound_length(path.c_str());
    if (seconds < 0) return {nullptr, MEDIA_UNREADABLE_FILE};
    return {std::make_unique<WebPiece>(path, seconds * 1000)};
}

void WebMediaDevice::play_wave(const std::string& path, unsigned flags) {
    follow_mute();
    const double seconds = lanzette_sound_length(path.c_str());
    if (seconds < 0) return;
    const double started = now_ms();
    lanzette_sound_start(WAVE_PLAYER_VOICE, path.c_str(), started, 0);
    if (flags & SND_ASYNC) return;
    // The sound goes on in the browser's audio thread while this one waits.
    while (now_ms() - started < seconds * 1000) {
    }
}

void WebMediaDevice::prepare(std::vector<std::string> pieces) {
    std::string lines;
    for (const std::string& piece : pieces)
        lines += piece + "\n";
    lanzette_sound_prepare(lines.c_str());
}

bool WebMediaDevice::prepared(std::chrono::milliseconds) {
    return lanzette_sound_pending() == 0;
}

void WebMediaDevice::log_command(std::string_view command, int result) {
    follow_mute();
    lanzette_sound_log(std::string(command).c_str(), result);
}

} // namespace sound
