#include "platform/timer.h"

#include "platform/clock.h"
#include "platform/metrics.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

std::vector<Timer*>& timers() {
    static std::vector<Timer*> all;
    return all;
}

} // namespace

Timer::Timer(int interval_ms, std::function<void()> on_tick)
    : interval_(interval_ms), on_tick_(std::move(on_tick)) {
    timers().push_back(this);
}

Timer::~Timer() {
    auto& all = timers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

double Timer::period_ms() const {
    return std::max(interval_, TIMER_GRANULARITY_MS);
}

void Timer::set_enabled(bool enabled) {
    if (enabled && !enabled_) due_ = now_ms() + period_ms();
    enabled_ = enabled;
}

bool Timer::tick_if_due(double now) {
    if (!enabled_ || now < due_) return false;
    // Keep the beat, but a late timer does not catch up: one pending tick at most.
    due_ += period_ms();
    if (due_ <= now) due_ = now + period_ms();
    if (on_tick_) on_tick_();
    return true;
}

double next_timer_due() {
    double next = -1;
    for (const Timer* t : timers())
        if (t->enabled() && (next < 0 || t->due_ms() < next)) next = t->due_ms();
    return next;
}

bool run_due_timers() {
    double now = now_ms();
    bool ran = false;
    // A handler may switch timers on or off; take the list as it stands now.
    std::vector<Timer*> due;
    for (Timer* t : timers())
        if (t->enabled() && now >= t->due_ms()) due.push_back(t);
    for (Timer* t : due) {
        auto& all = timers();
        if (std::find(all.begin(), all.end(), t) != all.end() && t->tick_if_due(now)) ran = true;
    }
    return ran;
}

} // namespace platform
