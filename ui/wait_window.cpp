/*
 * Lays out the small wait window, then measures speed by counting how often a timer fires during a
 * fixed number of event pumps. The count stays in the shared wait_ticks.
 */
#include "ui/wait_window.h"

#include "platform/event_pump.h"
#include "platform/metrics.h"
#include "state/game_state.h"
#include "ui/set_bounds.h"

#include <cmath>

namespace lanzette {

platform::Window Form0("Form0", platform::Frame::none, 4500, 1200);
platform::Timer movewait_timer(1, [] { wait_ticks = wait_ticks + 1; });
namespace form0 {
platform::Label Label1(0xFF0000, 0x000000, platform::Align::center, WAIT_FONT_FAMILY, 9);
}

void layout_wait_window() {
    // The load handler must be in place before load is called, as it adds the label to the window.
    Form0.on_load = [] {
        form0::Label1.set_caption("Label1");
        Form0.add_control(form0::Label1);
    };
    Form0.hide();
    Form0.load();
    Form0.set_back_color(0x000000);

    float t = static_cast<float>(platform::twips_per_pixel_x());
    int16_t tpp_y = round_even(platform::twips_per_pixel_y());
    font_size = static_cast<int16_t>(std::floor((15 * t) / 15));

    Form0.set_outer_width(Form0.outer_width() - Form0.inner_width() * t + 300 * t);
    Form0.set_outer_height(Form0.outer_height() - double(Form0.inner_height()) * tpp_y +
                           static_cast<int16_t>(80 * tpp_y));
    Form0.set_outer_left((platform::screen_width_twips() - Form0.outer_width()) / 2);
    Form0.set_outer_top((platform::screen_height_twips() - Form0.outer_height()) / 2);

    form0::Label1.set_font_size(font_size * 1.5);
    form0::Label1.set_caption("Wait a moment...");
    // Centres the label in the 300 by 80 area, after its font and caption have settled its size. A
    // width of 181 leaves 59.5, which lround takes to 60.
    form0::Label1.set_left(static_cast<int>(std::lround((300 - form0::Label1.width()) / 2.0)));
    form0::Label1.set_top(static_cast<int>(std::lround((80 - form0::Label1.height()) / 2.0)));
}

void calibrate_wait() {
    wait_ticks = 0;
    movewait_timer.set_enabled(true);
    for (float i = 0; i <= 100000; i = i + 1)
        platform::pump_events();
    movewait_timer.set_enabled(false);
    // Keeps the result at 1 or more even when the timer never fired.
    if (wait_ticks == 0) wait_ticks = 1;
}

} // namespace lanzette
