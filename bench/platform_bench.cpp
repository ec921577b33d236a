// Window platform figures in a real window: the calibration's 100001 pumps alone, and one
// full repaint of the laid-out game window against one bare present of a 640 x 512
// window surface. Run under a display (Xvfb will do).
#include "app/game_state.h"
#include "bench_game.h"
#include "platform/clock.h"
#include "platform/event_pump.h"
#include "ui/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace lanzette;

namespace {

template <class Work> double median_ms(int runs, Work work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        double start = platform::now_ms();
        work();
        times.push_back(platform::now_ms() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main() {
    show_silent_title();
    for (int i = 0; i < 20; ++i)
        platform::pump_events();

    double pumps = median_ms(5, [] {
        for (float i = 0; i <= 100000; i = i + 1)
            platform::pump_events();
    });
    std::printf("pump_loop_100001_ms %.1f\n", pumps);

    double full = median_ms(200, [] { Form1.repaint_all(); });
    double own_present = median_ms(200, [] { SDL_UpdateWindowSurface(Form1.sdl_window()); });
    // The board in play, as the crash effect refreshes it after each of its steps.
    Pic_title.set_visible(false);
    double board = median_ms(200, [] { Pic_game.refresh(); });

    SDL_Window* bare = SDL_CreateWindow("bare", 0, 0, 640, 512, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = SDL_GetWindowSurface(bare);
    SDL_FillRect(surface, nullptr, 0);
    for (int i = 0; i < 20; ++i)
        platform::pump_events();
    double present = median_ms(200, [&] { SDL_UpdateWindowSurface(bare); });
    // A 640 x 512 surface copied onto the window and presented: the least a full refresh does.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 640, 512, 32, surface->format->format);
    double surface_present = median_ms(200, [&] {
        SDL_BlitSurface(picture, nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(bare);
    });
    std::printf("title_full_refresh_ms %.3f\nboard_refresh_ms %.3f\ngame_window_present_ms %.3f\n"
                "bare_present_ms %.3f\nsurface_present_ms %.3f\n"
                "title_ratio_to_surface_present %.2f\nboard_ratio_to_surface_present %.2f\n",
                full, board, own_present, present, surface_present, full / surface_present,
                board / surface_present);
    return 0;
}
