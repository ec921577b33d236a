#include "platform/busy.h"

namespace platform {

void spend(int units) {
    static volatile unsigned sink = 0;
    for (int i = 0; i < units; ++i) sink = sink + 1;
}

} // namespace platform
