/*
 * Turns command texts into calls on the one piece open on the alias and keeps its place: at the
 * start, running or paused. Each text is parsed and run, then logged on the device with its
 * result. A piece must be open before any command but open, and closed before the next open.
 */
#include "sound/media_control.h"

#include <optional>

#include "sound/media_command.h"
#include "sound/media_error.h"

namespace sound {

int MediaControl::send_string(std::string_view command, std::string* reply, int reply_length,
                              bool loop) {
    const int result = run(command, reply, reply_length, loop);
    device_.log_command(command, result);
    return result;
}

void MediaControl::play_sound(std::string_view path, unsigned flags) {
    const std::string file(path);
    device_.log_command("wave " + file + " " + std::to_string(flags), 0);
    device_.play_wave(file, flags);
}

double MediaControl::piece_length_seconds() const {
    return piece_ ? piece_->length_seconds() : -1.0;
}

int MediaControl::run(std::string_view command, std::string* reply, int reply_length, bool loop) {
    std::optional<MediaCommand> parsed = parse_media_command(command);
    if (!parsed) return MEDIA_UNKNOWN_COMMAND;
    if (parsed->verb != MediaVerb::open && !piece_) return MEDIA_NOT_OPEN;
    switch (parsed->verb) {
    case MediaVerb::open:
        return open(parsed->path);
    case MediaVerb::play:
        return play(loop);
    case MediaVerb::status:
        // The place stays running after the piece has reached its end, so the piece is asked too.
        write_reply(position_ == Position::running && piece_->sounding() ? "playing" : "stopped",
                    reply, reply_length);
        break;
    case MediaVerb::stop:
        // A stop at the start changes nothing; marked as paused, the next play would resume a
        // piece that never started.
        if (position_ == Position::running) {
            piece_->pause();
            position_ = Position::paused;
        }
        break;
    case MediaVerb::close:
        // The alias closed has no place: the next piece opened on it starts at its start.
        piece_.reset();
        position_ = Position::at_start;
        break;
    case MediaVerb::seek_to_start:
        piece_->rewind();
        position_ = Position::at_start;
        break;
    }
    return 0;
}

int MediaControl::open(const std::string& path) {
    if (piece_) return MEDIA_ALIAS_IN_USE;
    OpenedPiece opened = device_.open(path);
    if (!opened.piece) return opened.error;
    piece_ = std::move(opened.piece);
    return 0;
}

int MediaControl::play(bool loop) {
    // A failed start leaves the place at the start, so that the next play starts again.
    if (position_ == Position::at_start && !piece_->start(loop)) return MEDIA_PLAY_FAILED;
    if (position_ == Position::paused) piece_->resume(loop);
    position_ = Position::running;
    return 0;
}

namespace {

std::optional<MediaControl>& installed() {
    static std::optional<MediaControl> control;
    return control;
}

} // namespace

MediaControl& media_control() {
    if (installed()) return *installed();
    // Made after the device, so that the piece open on it goes before the device does.
    static MediaControl system(system_media_device());
    return system;
}

void set_media_device(MediaDevice* device) {
    // Ends the installed control and its piece, so references to it from media_control must not be
    // used afterwards.
    installed().reset();
    if (device) installed().emplace(*device);
}

} // namespace sound
