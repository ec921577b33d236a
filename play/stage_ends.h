#pragma once

namespace lanzette {

// What the screen flow, the layer above, does when play ends a stage. It hands them over
// (route_game_window_events) before the first tick.
struct StageEnds {
    void (*cleared)() = nullptr;   // the arrow reached the couple
    void (*restart)() = nullptr;   // a crash with spears left: the stage again
    void (*game_over)() = nullptr; // the crash of the last spear
};

void set_stage_ends(const StageEnds& ends);
const StageEnds& stage_ends();

} // namespace lanzette
