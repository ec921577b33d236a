/*
 * Turns the screen's pixel size into twips at a fixed 15 per pixel: 1024 pixels give 15360.
 */
#include "platform/metrics.h"

#include "seam/screen.h"

namespace platform {

double screen_width_twips() {
    return screen_width() * twips_per_pixel_x();
}
double screen_height_twips() {
    return screen_height() * twips_per_pixel_y();
}
double twips_per_pixel_x() {
    return TWIPS_PER_PIXEL;
}
double twips_per_pixel_y() {
    return TWIPS_PER_PIXEL;
}

} // namespace platform
