/*
 * Lets a program play the game through its mouse input and read back what is on show. A click goes
 * onto SDL's event queue and is pumped at once, so the press has been handed on before the call
 * returns. Waiting works by pumping as well, until Timer1 has moved on.
 */
#include "tools/game_senses.h"

#include "app/game_state.h"
#include "platform/event_pump.h"
#include "ui/game_window.h"

#include <SDL.h>

namespace autoplay {

namespace {

// Every screen, the board included, takes a press anywhere on it.
constexpr int PRESS_X = 320;
constexpr int PRESS_Y = 256;
// Far more pumps than the timers between two game ticks can need.
constexpr int MOST_PUMPS_PER_TICK = 1000;

void push_button(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(lanzette::Form1.sdl_window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = PRESS_X;
    e.button.y = PRESS_Y;
    SDL_PushEvent(&e);
    platform::pump_events();
}

bool in_front(const platform::Surface& screen) {
    return screen.visible() && screen.top() == 0;
}

} // namespace

// The first match wins, so the order settles which screen is named when several qualify; the game
// over picture need only be visible, wherever its top is.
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
    push_button(SDL_MOUSEBUTTONDOWN);
}

void release_button() {
    push_button(SDL_MOUSEBUTTONUP);
}

// A changed due time shows that Timer1 has been set anew; a disabled timer or the pump limit also
// ends the wait.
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
