/*
 * Keeps a list of the program's windows and turns each one's size and place, held in twips, into a
 * native window's place, scale and picture. The geometry setters go through apply_geometry and a
 * change of view through apply_view, and both run the result through keep_inside before placing
 * it. show and apply_view end in renew_output, which makes a picture of unscaled logical pixels
 * and has the controls paint it. The native window lives from load to unload, and painting needs a
 * shown window as well.
 */
#include "platform/window.h"

#include "platform/metrics.h"
#include "platform/view.h"
#include "seam/picture_file.h"
#include "seam/screen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace platform {

namespace {

std::vector<Window*>& windows() {
    // Built on first use, so a global Window can register before main; as its constructor calls
    // this, the list also outlives it.
    static std::vector<Window*> all;
    return all;
}

// The frame of a fixed single window, in pixels: its sides and its caption bar.
constexpr int FRAME_SIDE = 3;
constexpr int FRAME_CAPTION = 26;

bool hits(const Control& c, int x, int y) {
    return c.visible() && contains(c.visible_rect(), x, y);
}

// Children are tried before their parent, so the deepest hit wins, and the earliest child among
// overlapping ones. A child's part outside its parent is never hit, because the parent's own test
// comes first.
Control* hit_in(Control& c, int x, int y) {
    if (!hits(c, x, y)) return nullptr;
    for (Control* child : c.children())
        if (Control* found = hit_in(*child, x, y)) return found;
    return &c;
}

} // namespace

Window::Window(std::string caption, Frame frame, double stored_width_twips,
               double stored_height_twips)
    : caption_(std::move(caption)), frame_(frame), width_(stored_width_twips),
      height_(stored_height_twips) {
    windows().push_back(this);
}

Window::~Window() {
    auto& all = windows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Window*>& Window::all() {
    return windows();
}

// The list is in order of creation: of several candidates, the oldest window is returned.
Window* Window::closable() {
    for (Window* w : windows())
        if (w->shown_ && w->on_close_request) return w;
    return nullptr;
}

double Window::frame_width_twips() const {
    return frame_ == Frame::none ? 0 : 2 * FRAME_SIDE * twips_per_pixel_x();
}

// The caption bar takes the place of a top side: 26 + 3 = 29 pixels of height go to the frame,
// against 3 + 3 = 6 of width.
double Window::frame_height_twips() const {
    return frame_ == Frame::none ? 0 : (FRAME_CAPTION + FRAME_SIDE) * twips_per_pixel_y();
}

Borders Window::frame_borders() const {
    if (frame_ == Frame::none) return {};
    // Before the desktop has framed the window and said so, or with no window manager to
    // say it, the frame that the layout allows for.
    std::optional<Borders> known = native_ ? native_->known_frame() : std::nullopt;
    return known.value_or(Borders{FRAME_CAPTION, FRAME_SIDE, FRAME_SIDE, FRAME_SIDE});
}

Area Window::usable_area() const {
    return native_ ? native_->usable_area() : usable_screen_area();
}

int Window::largest_scale() const {
    return largest_window_scale(usable_area(), frame_borders(), inner_width(), inner_height());
}

// At 15 twips to a pixel, a framed window 9690 twips wide gives (9690 - 90) / 15 = 640. The
// minimum of 1 keeps a window smaller than its frame from getting a zero or negative size.
int Window::inner_width() const {
    return std::max(
        1, static_cast<int>(std::lround((width_ - frame_width_twips()) / twips_per_pixel_x())));
}

int Window::inner_height() const {
    return std::max(
        1, static_cast<int>(std::lround((height_ - frame_height_twips()) / twips_per_pixel_y())));
}

void Window::load() {
    if (loaded_) return;
    native_ = open_native_window(caption_, frame_, inner_width(), inner_height());
    // Set before on_load runs, since a handler that calls show or hide comes back into load.
    loaded_ = true;
    if (native_ && !icon_.empty()) native_->set_icon(icon_);
    if (on_load) on_load();
}

void Window::set_caption(const std::string& caption) {
    caption_ = caption;
    if (native_) native_->set_caption(caption_);
}

void Window::show() {
    load();
    // Tested after load, as on_load may itself have shown the window.
    if (shown_) return;
    apply_geometry();
    if (native_) native_->show(fills_screen());
    // Must precede renew_output, which does nothing for a window that is not shown.
    shown_ = true;
    renew_output();
}

void Window::hide() {
    load();
    if (native_) native_->hide();
    shown_ = false;
}

// The controls are forgotten, not deleted, and the focus goes with them. The next load opens a new
// native window and runs on_load again.
void Window::unload() {
    if (!loaded_) return;
    native_.reset();
    loaded_ = false;
    shown_ = false;
    controls_.clear();
    focus_ = nullptr;
}

void Window::set_back_color(Color color) {
    back_color_ = color;
    repaint_all();
}

void Window::set_icon(const std::string& bmp_path) {
    std::optional<Picture> picture = read_picture(bmp_path);
    // An unreadable file leaves the former icon in place.
    if (!picture) return;
    icon_ = std::move(*picture);
    if (native_) native_->set_icon(icon_);
}

void Window::set_outer_left(double twips) {
    left_ = static_cast<float>(twips);
    apply_geometry();
}

void Window::set_outer_top(double twips) {
    top_ = static_cast<float>(twips);
    apply_geometry();
}

void Window::set_outer_width(double twips) {
    width_ = static_cast<float>(twips);
    apply_geometry();
}

void Window::set_outer_height(double twips) {
    height_ = static_cast<float>(twips);
    apply_geometry();
}

void Window::apply_geometry() {
    if (!native_) return;
    int scale = current_view().scale;
    const int w = inner_width() * scale;
    const int h = inner_height() * scale;
    int side = frame_ == Frame::none ? 0 : FRAME_SIDE;
    int caption = frame_ == Frame::none ? 0 : FRAME_CAPTION;
    // A bigger window keeps the centre that the layout gave the picture, as far as the
    // desktop has room for it.
    int x = static_cast<int>(std::lround(left_ / twips_per_pixel_x())) + side -
            (scale - 1) * inner_width() / 2;
    int y = static_cast<int>(std::lround(top_ / twips_per_pixel_y())) + caption -
            (scale - 1) * inner_height() / 2;
    const Borders frame = frame_borders();
    // Works on the drawing area's corner, so it has to come before the frame's offset is taken off
    // below.
    keep_inside(usable_area(), frame, w, h, x, y);
    // Until the desktop has said what frame it gives the window, it puts the frame's
    // corner, not the drawing area's, where the window is placed.
    if (!native_->known_frame()) {
        x -= frame.left;
        y -= frame.top;
    }
    native_->place(x, y, w, h);
}

bool Window::fills_screen() const {
    return current_view().fullscreen && frame_ == Frame::fixed_single;
}

void Window::apply_view() {
    if (!native_) return;
    // Read before set_full changes it: it decides below which centre the window takes.
    bool was_full = native_->full();
    if (fills_screen()) {
        native_->set_full(true);
    } else {
        if (was_full) native_->set_full(false);
        int x = 0, y = 0, w = 0, h = 0;
        native_->position(x, y);
        native_->area_size(w, h);
        int scale = current_view().scale;
        int new_w = inner_width() * scale;
        int new_h = inner_height() * scale;
        const Area usable = usable_area();
        // A rescaled window keeps its centre, a window back from full screen takes the
        // desktop's; either stays inside the desktop with its frame.
        if (was_full) {
            x = usable.x + (usable.w - new_w) / 2;
            y = usable.y + (usable.h - new_h) / 2;
        } else {
            // Half the growth goes to each side: from 640 to 1280 pixels wide at x = 400, x
            // becomes 400 - 320 = 80.
            x += (w - new_w) / 2;
            y += (h - new_h) / 2;
        }
        keep_inside(usable, frame_borders(), new_w, new_h, x, y);
        native_->place(x, y, new_w, new_h);
    }
    renew_output();
}

// Only the placement carries the scale. Filling a 1920 x 1080 area, a 640 x 512 picture gets scale
// 2 and stands at (320, 28).
void Window::renew_output() {
    if (!native_ || !shown_) return;
    int area_w = 0, area_h = 0;
    native_->area_size(area_w, area_h);
    int w = inner_width();
    int h = inner_height();
    int scale = fills_screen() ? fitting_scale(area_w, area_h, w, h) : current_view().scale;
    native_->renew_picture(w, h, centred(area_w, area_h, w, h, scale));
    repaint_all();
}

void Window::apply_view_to_all() {
    for (Window* w : windows())
        w->apply_view();
}

void Window::to_logical(int x, int y, int& logical_x, int& logical_y) const {
    const Placement* at = native_ ? native_->placement() : nullptr;
    if (!at) {
        logical_x = x;
        logical_y = y;
        return;
    }
    platform::to_logical(*at, x, y, logical_x, logical_y);
}

void Window::to_drawing_area(int logical_x, int logical_y, int& x, int& y) const {
    const Placement* placed = native_ ? native_->placement() : nullptr;
    // Without a placement, the default one maps each point to itself, matching to_logical.
    Placement at = placed ? *placed : Placement{};
    x = at.x + logical_x * at.scale;
    y = at.y + logical_y * at.scale;
}

void Window::add_control(Control& control) {
    controls_.push_back(&control);
    adopt(control);
}

// Reaches the children attached by now, at every depth.
void Window::adopt(Control& control) {
    control.window_ = this;
    for (Control* child : control.children_)
        adopt(*child);
}

void Window::repaint(Rect rect) {
    Picture* screen = shown_ && native_ ? native_->picture() : nullptr;
    if (!screen) return;
    // Clipping comes before the search for a covering control: repaint_all's oversized rectangle
    // would otherwise hardly ever count as covered.
    Rect r = intersection(rect, Rect{0, 0, screen->width(), screen->height()});
    if (empty(r)) return;
    // Every control is opaque: start from the frontmost one that covers the whole rectangle.
    auto first = controls_.rend();
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (intersection((*it)->screen_rect(), r) == r) {
            // A reverse iterator points one element before its base, so it + 1 yields the covering
            // control itself. With A, B, C from front to back and B covering, B is painted, then
            // A; C is skipped.
            first = std::make_reverse_iterator(it + 1);
            break;
        }
    }
    if (first == controls_.rend()) fill(*screen, r, back_color_);
    for (auto it = first == controls_.rend() ? controls_.rbegin() : first; it != controls_.rend();
         ++it)
        (*it)->paint(*screen, r);
    native_->changed(r);
}

void Window::repaint_all() {
    repaint(Rect{0, 0, 1 << 15, 1 << 15});
}

Control* Window::hit_test(int x, int y) const {
    for (Control* c : controls_)
        if (Control* found = hit_in(*c, x, y)) return found;
    return nullptr;
}

} // namespace platform
