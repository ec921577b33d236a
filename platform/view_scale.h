#pragma once

namespace platform {

// Where a window's logical picture stands in its drawing area: its top left corner and the
// whole factor every logical pixel is shown at.
struct Placement {
    int x = 0;
    int y = 0;
    int scale = 1;
};

constexpr int MAX_WINDOW_SCALE = 8;

// The frame that the desktop draws around a window's drawing area, in pixels.
struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// A rectangle of the desktop, in pixels.
struct Area {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The scale a window starts at: with a desktop that scales applications (desktop_scale
// above 1), that factor; otherwise the largest at which the picture's height is at most
// two thirds of the usable height. Never more than fits the usable height, never below 1.
int default_window_scale(int usable_height, int picture_height, double desktop_scale);

// The scale at which a picture shown at scale for one DPI keeps about its size on a screen
// of another: scale times the change, rounded, from 1 to the largest scale.
int scale_for_dpi(int scale, int dpi_before, int dpi_after);

// The largest whole factor at which the picture fits the area, at least 1.
int fitting_scale(int area_width, int area_height, int picture_width, int picture_height);

// The largest window scale, at least 1, at which a window that shows the picture fits the
// usable area together with its frame.
int largest_window_scale(const Area& usable, const Borders& frame, int picture_width,
                         int picture_height);

// Where a drawing area of width x height wanted at (x, y) goes so that it and its frame
// lie inside the usable area, moved as little as can be; one too large for it keeps its
// frame's top left corner in the area, so that its caption stays in reach.
void keep_inside(const Area& usable, const Borders& frame, int width, int height, int& x, int& y);

// The picture at scale, centred in the area; black bars fill the rest.
Placement centred(int area_width, int area_height, int picture_width, int picture_height,
                  int scale);

// The logical pixel under a point of the drawing area; outside the picture it lies
// outside 0..width-1 or 0..height-1.
void to_logical(const Placement& at, int x, int y, int& logical_x, int& logical_y);

} // namespace platform
