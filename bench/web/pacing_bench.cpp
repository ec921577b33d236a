// What decides how the game's event pumps and busy pauses can run in a page: the cost of a
// yield to the browser, of a pump, of a busy unit in WebAssembly against the same loop
// built natively, and a slide from the title with the page's presents and yields once a
// frame is due. pacing_bench.py builds it three ways (with Asyncify, without, natively),
// runs each in turn, the WebAssembly in headless Chromium around the real page, and prints
// the figures.
#include <cstdint>
#include <cstdio>
#include <vector>

#ifdef __EMSCRIPTEN__
#include "platform/web/page.h"

#include <emscripten.h>

double now_ms() {
    return emscripten_get_now();
}

// Frames the browser drew of what was presented: rendering is asked for only by a present.
EM_JS(void, ask_for_frame, (), {
    if (Module.framePending) return;
    Module.framePending = true;
    requestAnimationFrame(function() {
        Module.framePending = false;
        Module.framesDrawn = (Module.framesDrawn || 0) + 1;
    });
});
EM_JS(int, frames_drawn, (), { return Module.framesDrawn || 0; });
// The desktop's pump in busy units, which the page's pump spends to stand for it.
EM_JS(int, desktop_pump_units, (),
      { return Number(new URLSearchParams(location.search).get("pump_units")) || 18000; });

#ifdef BENCH_ASYNCIFY
// The other ways to let the browser run, to compare with page_yield's message.
EM_ASYNC_JS(void, yield_timeout, (), { await new Promise(function(r) { setTimeout(r, 0); }); });
EM_ASYNC_JS(void, yield_frame, (),
            { await new Promise(function(r) { requestAnimationFrame(r); }); });
EM_ASYNC_JS(void, yield_scheduler, (), { await scheduler.yield(); });
void browser_turn() {
    page_yield();
}
#else
void browser_turn() {}
#endif

#else
#include <chrono>

double now_ms() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}
void browser_turn() {}
#endif

namespace {

constexpr double FRAME_MS = 1000.0 / 60;
// The game's timers tick no faster than this.
constexpr double TIMER_MS = 55;

std::vector<uint32_t> picture(640 * 512);
bool changed = false;
double next_frame = 0;
int yields = 0;
double in_frames = 0;

// Once a frame is due: show what changed and let the browser run.
void frame_if_due(double now) {
    if (now < next_frame) return;
#ifdef __EMSCRIPTEN__
    if (changed) {
        page_present(picture.data(), 640, 512, 0, 0, 640, 512);
        ask_for_frame();
    }
#endif
    changed = false;
    ++yields;
    browser_turn();
    double after = now_ms();
    in_frames += after - now;
    next_frame = after + FRAME_MS;
}

// The busy pause as the game's: the clock is read every 100000 units or so.
void spend(int units) {
    static volatile unsigned sink = 0;
    static int since_check = 0;
    if ((since_check += units) >= 100000) {
        since_check = 0;
        frame_if_due(now_ms());
    }
    for (int i = 0; i < units; ++i)
        sink = sink + 1;
}

bool timer_on = false;
double timer_due = 0;
double ticks = 0;

// A page's pump: the queued events, the due timer, a frame when due; then the busy units
// that stand for what a desktop pump costs.
void pump(int units) {
#ifdef __EMSCRIPTEN__
    page_event e;
    while (page_next_event(&e)) {
    }
#endif
    double now = now_ms();
    if (timer_on && now >= timer_due) {
        timer_due += TIMER_MS;
        if (timer_due <= now) timer_due = now + TIMER_MS;
        ticks = ticks + 1;
    }
    frame_if_due(now);
    if (units) spend(units);
}

void reset() {
    yields = 0;
    in_frames = 0;
    next_frame = now_ms() + FRAME_MS;
}

double busy_unit_ns() {
    next_frame = 1e300;
    double start = now_ms();
    for (int i = 0; i < 1000; ++i)
        for (int busy = 0; busy <= 1000; ++busy)
            spend(750);
    return (now_ms() - start) * 1e6 / (1000.0 * 1001 * 750);
}

double pump_us() {
    next_frame = 1e300;
    double start = now_ms();
    for (float i = 0; i <= 1000000; i = i + 1)
        pump(0);
    return (now_ms() - start) * 1000 / 1000001;
}

// 513 steps of 5001 x spend(750), the picture changed at each; in_frames_ms is the time
// spent presenting and in the browser's turns.
void slide() {
    reset();
    double start = now_ms();
#ifdef __EMSCRIPTEN__
    int frames = frames_drawn();
#endif
    for (int v = 512; v >= 0; --v) {
        for (int busy = 0; busy <= 5000; ++busy)
            spend(750);
        picture[v * 640] = v;
        changed = true;
    }
    double ms = now_ms() - start;
    std::printf("slide_title ms %.0f busy_unit_ns %.3f", ms,
                (ms - in_frames) * 1e6 / (513.0 * 5001 * 750));
#ifdef __EMSCRIPTEN__
    std::printf(" in_frames_ms %.0f yields %d frames_per_s %.1f", in_frames, yields,
                (frames_drawn() - frames) * 1000 / ms);
#endif
    std::printf("\n");
}

#ifdef BENCH_ASYNCIFY
void calibration(const char* name, int units) {
    reset();
    ticks = 0;
    timer_on = true;
    timer_due = now_ms() + TIMER_MS;
    double start = now_ms();
    for (float i = 0; i <= 100000; i = i + 1)
        pump(units);
    timer_on = false;
    double ms = now_ms() - start;
    std::printf("%s ms %.0f wait_ticks %.0f yields %d in_frames_ms %.0f\n", name, ms, ticks, yields,
                in_frames);
}

void yield_cost(const char* name, void (*yield)(), int count) {
    double start = now_ms();
    for (int i = 0; i < count; ++i)
        yield();
    std::printf("yield_%s ms %.4f\n", name, (now_ms() - start) / count);
}
#endif

} // namespace

int main() {
    std::printf("busy_unit ns %.4f\n", busy_unit_ns());
    std::printf("pump us %.4f\n", pump_us());
#ifdef BENCH_ASYNCIFY
    yield_cost("page", page_yield, 2000);
    yield_cost("scheduler", yield_scheduler, 2000);
    yield_cost("timeout0", yield_timeout, 100);
    yield_cost("animation_frame", yield_frame, 30);
    calibration("calibration_bare_pump", 0);
    calibration("calibration_desktop_pump", desktop_pump_units());
#endif
    slide();
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}
