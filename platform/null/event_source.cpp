#include "seam/event_source.h"

#include "platform/clock.h"
#include "platform/null/event_queue.h"

#include <chrono>
#include <deque>
#include <thread>

namespace platform {

namespace {

std::deque<Event>& queue() {
    static std::deque<Event> events;
    return events;
}

} // namespace

void queue_event(const Event& event) {
    queue().push_back(event);
}

// No system sends events: those queued are all there is.
bool handle_queued_events() {
    // One at a time from the queue's front, so that a handler that pumps inside takes those
    // after its own; those queued meanwhile wait for the next pump.
    const std::size_t pending = queue().size();
    std::size_t handled = 0;
    for (; handled < pending && !queue().empty(); ++handled) {
        const Event e = queue().front();
        queue().pop_front();
        handle(e);
    }
    return handled > 0;
}

// Nothing can come before the due time, so the wait runs to it: in simulated time at once.
void wait_for_event(double due_ms) {
    if (due_ms < 0) return;
    if (simulated_time()) {
        advance_simulated_time(due_ms);
        return;
    }
    const double left = due_ms - now_ms();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
}

} // namespace platform
