// Window platform figures in a real window: the calibration's 100001 pumps alone, also
// counted in busy units (a pump lasts its PUMP_UNITS where its own work takes less), a busy
// unit in the slides' calls and in the crash's (each keeps its time where the game's loop
// around its calls costs less than the units stand for), and one full repaint of the
// laid-out game window against one bare present of a 640 x 512 window surface; then a full
// refresh at scales 1, 2 and 4 against a bare present of a window of the same size, and a
// whole picture's present scaled by our copy against the same through SDL's renderer, in wall
// time and in the process's CPU time. Run under a display that holds a 2560 x 2048 window.
#include "bench_game.h"
#include "platform/busy.h"
#include "platform/clock.h"
#include "platform/desktop/scale_in_place.h"
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/window_output.h"
#include "platform/event_pump.h"
#include "platform/view.h"
#include "state/game_state.h"
#include "ui/game_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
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

// CPU time of the whole process, all its threads: a renderer may work on threads of its own.
double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The median wall time of a run and the mean CPU time that the process spent per run.
template <class Work> std::pair<double, double> wall_and_cpu_ms(int runs, Work work) {
    double cpu = process_cpu_ms();
    double wall = median_ms(runs, work);
    return {wall, (process_cpu_ms() - cpu) / runs};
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
    // A title slide's busy work, 513 x 5001 x spend(750), with nothing drawn.
    double slide = median_ms(3, [] {
        for (int v = 0; v <= 512; ++v)
            for (int busy = 0; busy <= 5000; ++busy)
                platform::spend(750);
    });
    double unit_ns = slide * 1e6 / (513.0 * 5001 * 750);
    // The crash effect's, 32 x 1000000 x spend(55): in short calls, what a call costs
    // beside its units shows.
    double crash = median_ms(3, [] {
        for (int step = 1; step <= 32; ++step)
            for (int busy = 0; busy < 1000000; ++busy)
                platform::spend(55);
    });
    std::printf("busy_unit_ns %.4f\ncrash_busy_unit_ns %.4f\npump_in_busy_units %.0f\n", unit_ns,
                crash * 1e6 / (32.0 * 1000000 * 55), pumps * 1e6 / 100001 / unit_ns);

    double full = median_ms(200, [] {
        Form1.repaint_all();
        platform::hand_over_all_changes();
    });
    double own_present =
        median_ms(200, [] { SDL_UpdateWindowSurface(platform::sdl_window(Form1)); });
    // The board in play, as the crash effect refreshes it after each of its steps.
    Pic_title.set_visible(false);
    double board = median_ms(200, [] {
        Pic_game.refresh();
        platform::hand_over_all_changes();
    });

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
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(bare);

    // At every scale, what a full refresh costs the game's thread (drawing and handing the
    // picture over) against a bare present of a window of the same size; and what the
    // presenting thread spends on each scaled present.
    Pic_title.set_visible(true);
    for (int scale : {1, 2, 4}) {
        platform::set_view(platform::View{scale, false});
        for (int i = 0; i < 20; ++i)
            platform::pump_events();
        double refresh = median_ms(100, [] {
            Form1.repaint_all();
            platform::hand_over_all_changes();
        });
        SDL_Window* same =
            SDL_CreateWindow("bare", 0, 0, 640 * scale, 512 * scale, SDL_WINDOW_SHOWN);
        SDL_Surface* screen = SDL_GetWindowSurface(same);
        SDL_FillRect(screen, nullptr, 0);
        for (int i = 0; i < 20; ++i)
            platform::pump_events();
        double bare_present = median_ms(100, [&] { SDL_UpdateWindowSurface(same); });
        SDL_Surface* small =
            SDL_CreateRGBSurfaceWithFormat(0, 640, 512, 32, screen->format->format);
        const platform::ScaledPart whole = platform::scaled_part(
            SDL_Rect{0, 0, 640, 512}, platform::Placement{0, 0, scale}, screen->w, screen->h);
        auto [scaled_present, scaled_cpu] = wall_and_cpu_ms(100, [&] {
            platform::copy_unscaled(small, screen, whole);
            platform::scale_in_place(screen, whole);
            SDL_UpdateWindowSurface(same);
        });
        std::printf("full_refresh_ms_x%d %.3f\nbare_present_ms_x%d %.3f\n"
                    "scaled_present_ms_x%d %.3f cpu %.3f\nrefresh_ratio_to_bare_present_x%d %.2f\n",
                    scale, refresh, scale, bare_present, scale, scaled_present, scaled_cpu, scale,
                    refresh / bare_present);
        SDL_FreeSurface(small);
        SDL_DestroyWindow(same);

        // The same present through SDL's renderer: a streaming texture updated from the
        // picture, scaled by whole factors to the window (OpenGL where there is one).
        SDL_Window* rendered = SDL_CreateWindow("bare", 0, 0, 640 * scale, 512 * scale,
                                                SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
        SDL_Renderer* renderer = SDL_CreateRenderer(rendered, -1, 0);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        SDL_RenderSetLogicalSize(renderer, 640, 512);
        SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                 SDL_TEXTUREACCESS_STREAMING, 640, 512);
        SDL_Surface* picture =
            SDL_CreateRGBSurfaceWithFormat(0, 640, 512, 32, SDL_PIXELFORMAT_RGB888);
        for (int i = 0; i < 20; ++i)
            platform::pump_events();
        auto [renderer_present, renderer_cpu] = wall_and_cpu_ms(100, [&] {
            SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        });
        std::printf("renderer_present_ms_x%d %.3f cpu %.3f (%s)\n", scale, renderer_present,
                    renderer_cpu, info.name);
        SDL_FreeSurface(picture);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(rendered);
    }
    platform::set_view(platform::View{});
    return 0;
}
