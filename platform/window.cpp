#include "platform/window.h"

#include "platform/metrics.h"
#include "platform/picture_file.h"
#include "platform/view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace platform {

namespace {

std::vector<Window*>& windows() {
    static std::vector<Window*> all;
    return all;
}

// The frame of a fixed single window, in pixels: its sides and its caption bar.
constexpr int FRAME_SIDE = 3;
constexpr int FRAME_CAPTION = 26;

bool hits(const Control& c, int x, int y) {
    return c.visible() && contains(c.visible_rect(), x, y);
}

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

Window* Window::closable() {
    for (Window* w : windows())
        if (w->shown_ && w->on_close_request) return w;
    return nullptr;
}

double Window::frame_width_twips() const {
    return frame_ == Frame::none ? 0 : 2 * FRAME_SIDE * twips_per_pixel_x();
}

double Window::frame_height_twips() const {
    return frame_ == Frame::none ? 0 : (FRAME_CAPTION + FRAME_SIDE) * twips_per_pixel_y();
}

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
    if (shown_) return;
    apply_geometry();
    if (native_) native_->show(fills_screen());
    shown_ = true;
    fit_picture();
    repaint_all();
}

void Window::hide() {
    load();
    if (native_) native_->hide();
    shown_ = false;
}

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
    int side = frame_ == Frame::none ? 0 : FRAME_SIDE;
    int caption = frame_ == Frame::none ? 0 : FRAME_CAPTION;
    // A bigger window keeps the centre that the layout gave the picture.
    native_->place(static_cast<int>(std::lround(left_ / twips_per_pixel_x())) + side -
                       (scale - 1) * inner_width() / 2,
                   static_cast<int>(std::lround(top_ / twips_per_pixel_y())) + caption -
                       (scale - 1) * inner_height() / 2,
                   inner_width() * scale, inner_height() * scale);
}

bool Window::fills_screen() const {
    return current_view().fullscreen && frame_ == Frame::fixed_single;
}

void Window::apply_view() {
    if (!native_) return;
    int scale = current_view().scale;
    native_->apply_view(fills_screen(), inner_width() * scale, inner_height() * scale);
    fit_picture();
    repaint_all();
}

bool Window::fit_picture() {
    if (!native_ || !shown_) return false;
    int area_w = 0, area_h = 0;
    native_->area_size(area_w, area_h);
    int w = inner_width();
    int h = inner_height();
    int scale = fills_screen() ? fitting_scale(area_w, area_h, w, h) : current_view().scale;
    return native_->fit_picture(w, h, centred(area_w, area_h, w, h, scale));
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
    Placement at = placed ? *placed : Placement{};
    x = at.x + logical_x * at.scale;
    y = at.y + logical_y * at.scale;
}

void Window::add_control(Control& control) {
    controls_.push_back(&control);
    adopt(control);
}

void Window::adopt(Control& control) {
    control.window_ = this;
    for (Control* child : control.children_)
        adopt(*child);
}

void Window::repaint(Rect rect) {
    Picture* screen = shown_ && native_ ? native_->picture() : nullptr;
    if (!screen) return;
    Rect r = intersection(rect, Rect{0, 0, screen->width(), screen->height()});
    if (empty(r)) return;
    // Every control is opaque: start from the frontmost one that covers the whole rectangle.
    auto first = controls_.rend();
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (intersection((*it)->screen_rect(), r) == r) {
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
