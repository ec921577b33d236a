#include "platform/desktop/window_output.h"

#include "platform/desktop/picture_surface.h"
#include "platform/native_window.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Pacing runs on the real clock, also in simulated time: it is about the screen.
double real_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Where the display's refresh rate is unknown, present no more often than the commonest
// rate: presents that no display shows still cost copies that slow the game's pauses.
constexpr double UNKNOWN_REFRESH_MS = 1000.0 / 60;

// Never destroyed: global windows, made before it, still leave it at the program's exit.
std::vector<WindowOutput*>& outputs() {
    static auto* all = new std::vector<WindowOutput*>;
    return *all;
}

int outputs_waiting = 0;

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b) {
    if (a.w <= 0 || a.h <= 0) return b;
    SDL_Rect r{};
    SDL_UnionRect(&a, &b, &r);
    return r;
}

} // namespace

WindowOutput::WindowOutput(SDL_Window* window, int width, int height, const Placement& at)
    : window_(window), at_(at) {
    SDL_DisplayMode mode{};
    period_ms_ = SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0
                     ? 1000.0 / mode.refresh_rate
                     : UNKNOWN_REFRESH_MS;
    // A program that returns from main stops the threads before its global windows go;
    // the game itself ends through end_program, which stops them first.
    static bool registered = std::atexit(stop_presenting) == 0;
    (void)registered;
    outputs().push_back(this);
    screen_ = SDL_GetWindowSurface(window);
    Uint32 format = screen_ ? screen_->format->format : Uint32{SDL_PIXELFORMAT_RGB888};
    drawn_ = Picture(width, height);
    picture_ = surface_of(drawn_).release();
    handed_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    presented_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    // The bars around the picture; they show with the first picture, so that a new output
    // shows no black frame in between.
    if (screen_) SDL_FillRect(screen_, nullptr, SDL_MapRGB(screen_->format, 0, 0, 0));
    thread_ = std::thread([this] { run(); });
}

WindowOutput::~WindowOutput() {
    stop();
    if (waiting()) --outputs_waiting;
    auto& all = outputs();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    SDL_FreeSurface(picture_);
    SDL_FreeSurface(handed_);
    SDL_FreeSurface(presented_);
}

void WindowOutput::stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void WindowOutput::changed(const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0) return;
    if (!waiting()) ++outputs_waiting;
    dirty_ = united(dirty_, rect);
}

void WindowOutput::hand_over_if_due() {
    if (waiting() && real_ms() >= next_due_ms_) hand_over();
}

void WindowOutput::hand_over() {
    if (!waiting()) return;
    {
        std::lock_guard<std::mutex> hold(lock_);
        SDL_Rect to = dirty_;
        SDL_BlitSurface(picture_, &dirty_, handed_, &to);
        handed_dirty_ = united(handed_dirty_, dirty_);
    }
    wake_.notify_one();
    dirty_ = SDL_Rect{};
    --outputs_waiting;
    next_due_ms_ = real_ms() + period_ms_;
}

void WindowOutput::run() {
    bool first = true;
    for (;;) {
        SDL_Rect part{};
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stop_ || handed_dirty_.w > 0; });
            if (stop_) return;
            part = handed_dirty_;
            handed_dirty_ = SDL_Rect{};
            SDL_Rect to = part;
            SDL_BlitSurface(handed_, &part, presented_, &to);
        }
        double started = real_ms();
        if (!screen_) continue;
        SDL_Rect shown{at_.x + part.x * at_.scale, at_.y + part.y * at_.scale, part.w * at_.scale,
                       part.h * at_.scale};
        SDL_BlitScaled(presented_, &part, screen_, &shown);
        if (first)
            SDL_UpdateWindowSurface(window_);
        else
            SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
        first = false;
        // At most one present per refresh, and at most a third of a core: a big picture's
        // copies slow the other core too, and so the game's busy pauses; there, fewer
        // frames keep the pace.
        double spent = real_ms() - started;
        double rest = std::max(period_ms_ - spent, 2 * spent);
        if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
    }
}

bool changes_waiting() {
    return outputs_waiting > 0;
}

void hand_over_due_changes() {
    for (WindowOutput* o : outputs())
        o->hand_over_if_due();
}

void hand_over_all_changes() {
    if (outputs_waiting == 0) return;
    for (WindowOutput* o : outputs())
        o->hand_over();
}

void stop_presenting() {
    for (WindowOutput* o : outputs())
        o->stop();
}

} // namespace platform
