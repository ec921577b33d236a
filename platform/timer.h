#pragma once

#include <functional>

namespace platform {

// A timer of a window. It has at most one tick pending: ticks that fall due while a
// handler runs count once. Ticks are delivered by the event pump, on the one thread.
class Timer {
  public:
    Timer(int interval_ms, std::function<void()> on_tick);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    // The time between ticks, never below the platform's granularity.
    double period_ms() const;
    double due_ms() const { return due_; }

    // Runs the pending tick if one is due; true if it ran.
    bool tick_if_due(double now);

  private:
    int interval_;
    std::function<void()> on_tick_;
    bool enabled_ = false;
    double due_ = 0;
};

// The earliest due time of any enabled timer, or a negative value when none is enabled.
double next_timer_due();
// Runs each due timer once; true if any ran.
bool run_due_timers();

} // namespace platform
