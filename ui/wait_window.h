#pragma once

#include "platform/label.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace lanzette {

// The wait window's font; where it is missing, any face with Latin letters stands in.
inline const std::string WAIT_FONT_FAMILY = "Century Gothic";

// The small borderless window that shows while the machine's speed is measured.
extern platform::Window Form0;
extern platform::Timer movewait_timer;
namespace form0 {
extern platform::Label Label1;
}

void layout_wait_window();
// Counts the ticks of movewait_timer over 100001 event pumps into wait_ticks.
void calibrate_wait();

} // namespace lanzette
