#pragma once

#include "platform/event.h"

namespace platform {

// Queues an event as if the system had sent it; the next event pump hands it on, as the
// pump of any front end does with the system's events. Tools and tests play this way.
void queue_event(const Event& event);

} // namespace platform
