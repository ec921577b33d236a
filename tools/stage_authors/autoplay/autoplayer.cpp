/*
 * Plays the real game through its window, one planned move at a time. play_game clicks past the
 * title and gives each stage to a fresh StagePlayer, which asks the planner for a move, carries it
 * out and looks at the game again. Because every decision starts from the state the game really
 * shows, a stamina draw better than the forecast is used at once. The hand is tracked here and
 * must stay in step with the button events sent.
 */
#include "tools/stage_authors/autoplay/autoplayer.h"

#include "state/game_state.h"
#include "tools/stage_authors/autoplay/game_senses.h"
#include "tools/stage_authors/autoplay/route_planner.h"

namespace autoplay {

namespace {

// About half an hour of play per stage, far beyond any route over 40 x 32 cells.
constexpr int MOST_TICKS_PER_STAGE = 30000;

// The planner is built from the current stage when the object is made, so a player serves one
// stage only and must be created after that stage is on the screen.
class StagePlayer {
  public:
    StagePlayer() : planner_(lanzette::stage_map, lanzette::stage_no) {}

    StageResult play() {
        for (int ticks = 0; front_screen() == Screen::stage;) {
            if (ticks == MOST_TICKS_PER_STAGE) return finish(StageEnd::out_of_time);
            const std::optional<Move> move = planner_.next_move(look_at_arrow(hand_));
            if (!move) return finish(StageEnd::no_route);
            // Only moves that let a tick pass count toward the limit; a press or a release takes
            // effect without waiting.
            if (*move == Move::wait || *move == Move::hold) ++ticks;
            make(*move);
        }
        return finish(front_screen() == Screen::clear ? StageEnd::cleared : StageEnd::game_over);
    }

  private:
    void make(Move move) {
        // Taken before the move, since a crash is recognised by the count having dropped
        // afterwards.
        const int16_t spears_before = lanzette::spears;
        const ArrowState before = look_at_arrow(hand_);
        if (move == Move::press) result_.route.push_back({before.x, before.y, before.direction});
        switch (move) {
        case Move::wait:
            wait_one_tick();
            // The tick that has just passed makes the hand free to press again, as idle_tick
            // forecasts.
            if (hand_ == Hand::released) hand_ = Hand::ready;
            break;
        case Move::hold:
            wait_one_tick();
            break;
        case Move::press:
            press_button();
            hand_ = Hand::holding;
            ++result_.presses;
            break;
        case Move::release:
            let_go();
            break;
        }
        const bool crashed =
            lanzette::spears < spears_before || front_screen() == Screen::game_over;
        // This comes before the button is let go below, because it applies only while the hand is
        // still holding.
        if (hand_ == Hand::holding) follow_press(before, crashed);
        if (crashed) {
            ++result_.crashes;
            let_go();
        }
    }

    // Counts the cell that the held button moved the arrow on, and what ended the press.
    void follow_press(const ArrowState& before, bool crashed) {
        // The route cannot be empty here: the hand holds only after a press, and each press adds
        // its entry first.
        Press& press = result_.route.back();
        const ArrowState after = look_at_arrow(hand_);
        if (front_screen() == Screen::clear)
            press.end = PressEnd::couple;
        else if (crashed)
            press.end = PressEnd::wall;
        else if (after.x != before.x || after.y != before.y)
            ++press.steps;
    }

    void let_go() {
        // Does nothing when the button is already up, so finish can call it after a crash without
        // sending a second release.
        if (hand_ != Hand::holding) return;
        release_button();
        hand_ = Hand::released;
    }

    StageResult finish(StageEnd end) {
        let_go();
        result_.end = end;
        return result_;
    }

    RoutePlanner planner_;
    Hand hand_ = Hand::ready;
    StageResult result_;
};

void click() {
    press_button();
    release_button();
}

} // namespace

GameResult play_game() {
    GameResult game;
    click(); // on the title
    for (int stage = 1; stage <= lanzette::STAGE_COUNT && front_screen() == Screen::stage;
         ++stage) {
        // The temporary player lets go of the button in finish, so the click below starts with the
        // button up.
        game.stages.push_back(StagePlayer().play());
        if (game.stages.back().end != StageEnd::cleared) break;
        click(); // on the clear screen
    }
    game.ending_reached = front_screen() == Screen::ending;
    return game;
}

} // namespace autoplay
