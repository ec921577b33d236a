// The web media device under the media control, for tests/web/sound_device_scenario.js to
// drive from the page.
#include <emscripten.h>

#include <string>

#include "sound/media_control.h"
#include "sound/mute.h"
#include "sound/web/media_device.h"

namespace {

bool loop = false;
sound::WebMediaDevice web;
sound::MediaControl device(web);
std::string reply;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void test_prepare(const char* paths) {
    std::vector<std::string> pieces;
    std::string rest = paths;
    for (std::size_t end; (end = rest.find('\n')) != std::string::npos; rest.erase(0, end + 1))
        pieces.push_back(rest.substr(0, end));
    device.prepare(pieces);
}

EMSCRIPTEN_KEEPALIVE int test_prepared() {
    return device.prepared(std::chrono::milliseconds(0));
}

// The result of the command; a status query's reply is then in test_reply().
EMSCRIPTEN_KEEPALIVE int test_send(const char* command) {
    reply.assign(80, ' ');
    return device.send_string(command, &reply, 80, loop);
}

EMSCRIPTEN_KEEPALIVE const char* test_reply() {
    return reply.c_str();
}

EMSCRIPTEN_KEEPALIVE void test_execute(const char* command) {
    device.send_string(command, nullptr, 0, loop);
}

EMSCRIPTEN_KEEPALIVE void test_play_sound(const char* path, int flags) {
    device.play_sound(path, unsigned(flags));
}

EMSCRIPTEN_KEEPALIVE double test_length() {
    return device.piece_length_seconds();
}

EMSCRIPTEN_KEEPALIVE void test_set_loop(int on) {
    loop = on != 0;
}

EMSCRIPTEN_KEEPALIVE void test_set_muted(int on) {
    sound::set_muted(on != 0);
}
}

int main() {}
