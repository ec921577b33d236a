/*
 * Works out the cheapest sure way to the couple for every state of a stage. The constructor lists
 * the moves that predict allows, stores them by the state they lead to, and runs Dijkstra's search
 * backwards from the moves that clear the stage. next_move then forecasts each move from the
 * present state and adds the stored cost of what remains. Both sides rely on index_of and state_at
 * being exact inverses.
 */
#include "tools/stage_authors/autoplay/route_planner.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>
#include <utility>

namespace autoplay {

namespace {

constexpr int64_t UNREACHABLE = std::numeric_limits<int64_t>::max();
// A tick outweighs any number of presses a route can have.
constexpr int64_t TICK_COST = int64_t{1} << 32;
constexpr int64_t PRESS_COST = 1;

// The order settles ties: next_move replaces its choice only for a strictly lower cost, so the
// earlier move wins.
constexpr std::array<Move, 4> MOVES = {Move::press, Move::hold, Move::release, Move::wait};
constexpr int HANDS = 3;
constexpr int STAMINAS = MOST_STAMINA + 1;
// With 40 x 32 cells this makes 1280 * 4 * 4 * 15 * 3 = 921600 states.
constexpr int STATE_COUNT =
    lanzette::BOARD_COLUMNS * lanzette::BOARD_ROWS * 4 * 4 * STAMINAS * HANDS;

int64_t move_cost(Move move) {
    switch (move) {
    case Move::wait:
    case Move::hold:
        return TICK_COST;
    case Move::press:
        return PRESS_COST;
    case Move::release:
        return 0;
    }
    return 0;
}

// Packs the fields as digits of a mixed-base number. Column 2, row 1, direction 1, spin 0, stamina
// 7 and a ready hand give 1, 4, 16, 247 and at last 741.
int index_of(const ArrowState& s) {
    int i = (s.y - 1) * lanzette::BOARD_COLUMNS + (s.x - 1);
    i = i * 4 + (s.direction - 1);
    i = i * 4 + s.spin;
    i = i * STAMINAS + std::clamp(s.stamina, 0, MOST_STAMINA);
    return i * HANDS + static_cast<int>(s.hand);
}

// Takes the digits off in the reverse order of index_of; a change to one needs the same change in
// the other.
ArrowState state_at(int i) {
    ArrowState s;
    s.hand = static_cast<Hand>(i % HANDS);
    i /= HANDS;
    s.stamina = i % STAMINAS;
    i /= STAMINAS;
    s.spin = i % 4;
    i /= 4;
    s.direction = i % 4 + 1;
    i /= 4;
    s.x = i % lanzette::BOARD_COLUMNS + 1;
    s.y = i / lanzette::BOARD_COLUMNS + 1;
    return s;
}

bool on_board(const ArrowState& s) {
    return s.x >= 1 && s.x <= lanzette::BOARD_COLUMNS && s.y >= 1 && s.y <= lanzette::BOARD_ROWS &&
           s.direction >= 1 && s.direction <= 4 && s.spin >= 0 && s.spin <= 3;
}

} // namespace

RoutePlanner::RoutePlanner(const lanzette::StageMap& map, int stage)
    : board_(map, stage), cost_(STATE_COUNT, UNREACHABLE) {
    // Every sure move from every state where the arrow can stand, turned round so that the
    // search can run from the couple backwards.
    auto for_each_move = [&](const std::function<void(int from, int to, int64_t cost)>& visit) {
        // Runs twice, first to count and then to fill, so both passes must visit the same moves.
        for (int from = 0; from < STATE_COUNT; ++from) {
            const ArrowState s = state_at(from);
            if (board_.cell(s.x, s.y) == lanzette::CELL_WALL) continue;
            for (Move move : MOVES)
                if (const std::optional<Outcome> o = predict(board_, s, move))
                    visit(from, o->clears ? -1 : index_of(o->next), move_cost(move));
        }
    };
    std::vector<int> first(STATE_COUNT + 1, 0);
    for_each_move([&](int, int to, int64_t) {
        // Counting one place further on makes first[to] the start of a state's sources after the
        // sum. Counts of 2, 0 and 3 give 0, 2, 2, 5, so state 2 owns entries 2 to 4.
        if (to >= 0) ++first[to + 1];
    });
    std::partial_sum(first.begin(), first.end(), first.begin());
    std::vector<std::pair<int, int64_t>> sources(first.back());
    std::vector<int> filled(first.begin(), first.end() - 1);

    using Entry = std::pair<int64_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for_each_move([&](int from, int to, int64_t cost) {
        if (to >= 0) {
            sources[filled[to]++] = {from, cost};
        } else if (cost < cost_[from]) {
            // A move that clears the stage is where the search begins: its state costs just that
            // move.
            cost_[from] = cost;
            queue.push({cost, from});
        }
    });
    while (!queue.empty()) {
        const auto [cost, to] = queue.top();
        queue.pop();
        // A state is queued again whenever its cost falls; entries with an older, higher cost are
        // passed over.
        if (cost != cost_[to]) continue;
        for (int e = first[to]; e < first[to + 1]; ++e) {
            const auto [from, step] = sources[e];
            if (cost + step < cost_[from]) {
                cost_[from] = cost + step;
                queue.push({cost_[from], from});
            }
        }
    }
}

int64_t RoutePlanner::cost_from(const ArrowState& state) const {
    // The check keeps index_of from producing an index outside the table.
    return on_board(state) ? cost_[index_of(state)] : UNREACHABLE;
}

std::optional<Move> RoutePlanner::next_move(const ArrowState& now) const {
    std::optional<Move> best;
    int64_t best_cost = UNREACHABLE;
    for (Move move : MOVES) {
        const std::optional<Outcome> o = predict(board_, now, move);
        if (!o) continue;
        const int64_t rest = o->clears ? 0 : cost_from(o->next);
        // Must come before the addition below, which would overflow on UNREACHABLE.
        if (rest == UNREACHABLE) continue;
        if (rest + move_cost(move) < best_cost) {
            best_cost = rest + move_cost(move);
            best = move;
        }
    }
    return best;
}

} // namespace autoplay
