#include "platform/desktop/window_output.h"

#include "platform/desktop/picture_surface.h"
#include "platform/desktop/scale_in_place.h"
#include "seam/native_window.h"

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
    drawn_ = Picture(width, height);
    picture_ = surface_of(drawn_).release();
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
}

void WindowOutput::stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = true;
    }
    wake_.notify_one();
    presented_.notify_all();
    if (thread_.joinable()) thread_.join();
}

Picture& WindowOutput::picture() {
    // Waits while the thread copies from the picture.
    std::lock_guard<std::mutex> hold(lock_);
    if (handed_.w > 0) {
        // Not yet taken: it goes over again, at once, with what is drawn now.
        if (!waiting()) ++outputs_waiting;
        dirty_ = united(dirty_, handed_);
        handed_ = SDL_Rect{};
        next_due_ms_ = 0;
    }
    return drawn_;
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
        handed_ = united(handed_, dirty_);
    }
    wake_.notify_one();
    dirty_ = SDL_Rect{};
    --outputs_waiting;
    next_due_ms_ = real_ms() + period_ms_;
}

void WindowOutput::wait_presented() {
    hand_over();
    std::unique_lock<std::mutex> hold(lock_);
    presented_.wait(hold, [this] { return stop_ || (handed_.w <= 0 && !presenting_); });
}

void WindowOutput::run() {
    bool first = true;
    for (;;) {
        ScaledPart part;
        double started = 0;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stop_ || handed_.w > 0; });
            if (stop_) return;
            started = real_ms();
            if (screen_) {
                part = scaled_part(handed_, at_, screen_->w, screen_->h);
                copy_unscaled(picture_, screen_, part);
            }
            handed_ = SDL_Rect{};
            presenting_ = screen_ != nullptr;
        }
        if (!screen_) {
            presented_.notify_all();
            continue;
        }
        scale_in_place(screen_, part);
        if (first)
            SDL_UpdateWindowSurface(window_);
        else if (part.shown.w > 0)
            SDL_UpdateWindowSurfaceRects(window_, &part.shown, 1);
        first = false;
        {
            std::lock_guard<std::mutex> hold(lock_);
            presenting_ = false;
        }
        presented_.notify_all();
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

void wait_until_presented() {
    for (WindowOutput* o : outputs())
        o->wait_presented();
}

void stop_presenting() {
    for (WindowOutput* o : outputs())
        o->stop();
}

} // namespace platform
