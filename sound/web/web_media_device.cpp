/*
 * Carries out the sound channel's text commands on the page's sound functions and keeps, on the
 * page's clock, where the one open piece stands. A command passes through send_string to run,
 * which parses it and moves piece_ and position_ through open, play, stop, seek and close. Whether
 * the piece still sounds is worked out from its start time and length, not asked of the voice.
 * play_sound uses a second voice and leaves that state alone.
 */
#include "sound/web/web_media_device.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "sound/media_command.h"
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

} // namespace

int WebMediaDevice::send_string(std::string_view command, std::string* reply, int reply_length) {
    follow_mute();
    const int result = run(command, reply, reply_length);
    lanzette_sound_log(std::string(command).c_str(), result);
    return result;
}

void WebMediaDevice::execute(std::string_view command) {
    send_string(command, nullptr, 0);
}

void WebMediaDevice::play_sound(std::string_view path, unsigned flags) {
    follow_mute();
    const std::string file(path);
    lanzette_sound_log(("wave " + file + " " + std::to_string(flags)).c_str(), 0);
    const double seconds = lanzette_sound_length(file.c_str());
    if (seconds < 0) return;
    const double started = now_ms();
    lanzette_sound_start(WAVE_PLAYER_VOICE, file.c_str(), started, 0);
    if (flags & SND_ASYNC) return;
    // The sound goes on in the browser's audio thread while this one waits.
    while (now_ms() - started < seconds * 1000) {
    }
}

double WebMediaDevice::piece_length_seconds() const {
    // The negative value makes wait_for_piece_end fall back on its fixed limit.
    return piece_ ? piece_->length_ms / 1000 : -1.0;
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

int WebMediaDevice::run(std::string_view command, std::string* reply, int reply_length) {
    std::optional<MediaCommand> parsed = parse_media_command(command);
    if (!parsed) return MEDIA_UNKNOWN_COMMAND;
    // Past this check piece_ is set, so the methods called below read it without testing.
    if (parsed->verb != MediaVerb::open && !piece_) return MEDIA_NOT_OPEN;
    switch (parsed->verb) {
    case MediaVerb::open:
        return open(parsed->path);
    case MediaVerb::play:
        play();
        break;
    case MediaVerb::status:
        // A piece past its end reads "stopped" while position_ stays running, until a stop, seek
        // or close moves it.
        write_reply(sounding() ? "playing" : "stopped", reply, reply_length);
        break;
    case MediaVerb::stop:
        stop();
        break;
    case MediaVerb::close:
        silence();
        piece_.reset();
        lanzette_sound_close();
        position_ = Position::at_start;
        break;
    case MediaVerb::seek_to_start:
        seek_to_start();
        break;
    }
    return 0;
}

int WebMediaDevice::open(const std::string& path) {
    if (piece_) return MEDIA_ALIAS_IN_USE;
    const double seconds = lanzette_sound_length(path.c_str());
    if (seconds < 0) return MEDIA_UNREADABLE_FILE;
    piece_ = OpenPiece{path, seconds * 1000};
    position_ = Position::at_start;
    lanzette_sound_open(path.c_str());
    return 0;
}

void WebMediaDevice::play() {
    // This also holds for a piece that has ended: it needs a seek before it can play again, as
    // poll sends.
    if (position_ == Position::running) return;
    // The seek left the voice sounding in its new round, so starting it again here would break the
    // sound.
    if (carried_) {
        carried_ = false;
    } else {
        // Backdating the start keeps the place: paused at 3000 ms and played at clock 10000, the
        // round counts as begun at 7000.
        started_ms_ = now_ms() - (position_ == Position::paused ? elapsed_ms_ : 0);
        looping_ = loop_;
        lanzette_sound_start(ALIAS_VOICE, piece_->path.c_str(), started_ms_, looping_);
    }
    position_ = Position::running;
}

void WebMediaDevice::stop() {
    // A second stop must not measure again, or the pause itself would count as played time.
    if (position_ == Position::running) {
        elapsed_ms_ = now_ms() - started_ms_;
        position_ = Position::paused;
    }
    silence();
}

void WebMediaDevice::seek_to_start() {
    const double elapsed = now_ms() - started_ms_;
    const double length = piece_->length_ms;
    // With a length of 4000, a start at 1000 and the clock at 9500, 8500 ms have passed: two whole
    // rounds, so the start moves to 9000.
    if (position_ == Position::running && looping_ && length > 0 && elapsed >= length) {
        // The sound has gone on into the next round by itself: the piece starts over where
        // that round began, however many rounds have passed since the last poll.
        started_ms_ += std::floor(elapsed / length) * length;
        carried_ = true;
    } else {
        silence();
    }
    position_ = Position::at_start;
}

void WebMediaDevice::silence() {
    lanzette_sound_stop(ALIAS_VOICE);
    carried_ = false;
}

bool WebMediaDevice::sounding() const {
    return position_ == Position::running && now_ms() - started_ms_ < piece_->length_ms;
}

void WebMediaDevice::follow_mute() {
    if (muted() == muted_) return;
    muted_ = muted();
    lanzette_sound_set_muted(muted_);
}

} // namespace sound
