#include "sound/sound_channel.h"

#include <chrono>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/event_pump.h"
#include "sound/media_control.h"
#include "state/game_state.h"
#include "ui/game_window.h"

namespace lanzette {

namespace {

constexpr double UNKNOWN_LENGTH_WAIT_MS = 10000;
constexpr double WAIT_MARGIN_MS = 1000;
constexpr std::chrono::milliseconds PREPARED_POLL{5};

std::string sound_path(const std::string& name) {
    return app_path + "sound/" + name;
}

// Every command carries the channel's loop flag; a play passes it on to the piece.
int send(const std::string& command, std::string* reply = nullptr, int reply_length = 0) {
    return sound::media_control().send_string(command, reply, reply_length, bgm_loop);
}

void open_play(const std::string& name) {
    music_timer.set_enabled(true);
    bgm_open = false;
    if (send("open " + sound_path(name) + " alias bgm") != 0) return;
    if (send("play bgm notify") != 0) {
        send("close bgm");
        return;
    }
    bgm_open = true;
    bgm_playing = true;
}

void stop() {
    music_timer.set_enabled(false);
    if (!bgm_open) return;
    send("stop bgm");
    send("close bgm");
    bgm_open = false;
    bgm_playing = false;
}

void poll() {
    std::string reply(80, ' ');
    if (!bgm_open) {
        bgm_playing = false;
        return;
    }
    if (send("status bgm mode", &reply, 80) != 0) return;
    if (reply.compare(0, 7, "playing") == 0) return;
    bgm_playing = false;
    if (bgm_loop) {
        send("seek bgm to start");
        send("play bgm notify");
        bgm_playing = true;
    }
}

} // namespace

void sound_ctl(int16_t mode, const std::string& name) {
    switch (mode) {
    case SND_OPEN_PLAY:
        open_play(name);
        break;
    case SND_STOP:
        stop();
        break;
    case SND_POLL:
        poll();
        break;
    case SND_WAV_ASYNC:
        sound::media_control().play_sound(sound_path(name),
                                          sound::SND_ASYNC | sound::SND_NODEFAULT);
        break;
    case SND_WAV_SYNC:
        sound::media_control().play_sound(app_path + name, sound::SND_NODEFAULT);
        break;
    default:
        break;
    }
}

void prepare_sound_channel() {
    std::vector<std::string> files;
    for (int i = 1; i <= STAGE_COUNT; ++i)
        files.push_back(sound_path(stage_bgm[i]));
    for (const std::string* name :
         {&bgm_title, &bgm_ending, &bgm_gameover, &se_crash, &se_slide, &bgm_clear})
        files.push_back(sound_path(*name));
    sound::media_control().prepare(std::move(files));
}

void finish_preparing_sound_channel() {
    // The windows go on answering: a close request or a signal still ends the game at once.
    while (!sound::media_control().prepared(PREPARED_POLL))
        platform::pump_events();
}

void wait_for_piece_end() {
    const double length = sound::media_control().piece_length_seconds();
    const double limit = length >= 0 ? length * 1000 + WAIT_MARGIN_MS : UNKNOWN_LENGTH_WAIT_MS;
    // The bound counts from here, not from the piece's start: a slow slide or crash effect
    // can outlast the piece, and the presses made meanwhile must still be handled here,
    // while the stage is not live, so the wait always pumps once.
    const double started = platform::now_ms();
    platform::pump_pending_events();
    while (bgm_playing && platform::now_ms() - started < limit)
        platform::pump_events_waiting();
}

} // namespace lanzette
