#include "tools/stage_authors/autoplay/game_senses.h"

#include "platform/event_pump.h"
#include "platform/null/event_queue.h"
#include "state/game_state.h"
#include "ui/game_window.h"

namespace autoplay {

namespace {

// Every screen, the board included, takes a press anywhere on it.
constexpr int PRESS_X = 320;
constexpr int PRESS_Y = 256;
// Far more pumps than the timers between two game ticks can need.
constexpr int MOST_PUMPS_PER_TICK = 1000;
// The mouse's left button, as the desktop numbers it.
constexpr int BUTTON = 1;

void push_button(bool down) {
    platform::Event e{down ? platform::Event::Kind::press : platform::Event::Kind::release};
    if (down) {
        e.window = &lanzette::Form1;
        // Logical pixels, at whatever scale the window is shown.
        lanzette::Form1.to_drawing_area(PRESS_X, PRESS_Y, e.x, e.y);
    }
    e.source = BUTTON;
    platform::queue_event(e);
    platform::pump_events();
}

bool in_front(const platform::Surface& screen) {
    return screen.visible() && screen.top() == 0;
}

} // namespace

Screen front_screen() {
    using namespace lanzette;
    if (in_front(Pic_ending)) return Screen::ending;
    if (in_front(Pic_title)) return Screen::title;
    if (in_front(Pic_clear)) return Screen::clear;
    if (in_front(Pic_game)) return Screen::stage;
    if (Pic_gameover.visible()) return Screen::game_over;
    return Screen::none;
}

void press_button() {
    push_button(true);
}

void release_button() {
    push_button(false);
}

void wait_one_tick() {
    const platform::Timer& timer = lanzette::Timer1;
    const double due = timer.due_ms();
    for (int i = 0; i < MOST_PUMPS_PER_TICK && timer.enabled() && timer.due_ms() == due; ++i)
        platform::pump_events();
}

ArrowState look_at_arrow(Hand hand) {
    using namespace lanzette;
    return {pos_x, pos_y, direction, spin_count, stamina, hand};
}

} // namespace autoplay
