#include "platform/window.h"

#include "platform/metrics.h"
#include "platform/video.h"
#include "platform/view.h"
#include "platform/window_title.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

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
    SDL_Rect r = c.visible_rect();
    SDL_Point p{x, y};
    return c.visible() && SDL_PointInRect(&p, &r);
}

Control* hit_in(Control& c, int x, int y) {
    if (!hits(c, x, y)) return nullptr;
    for (Control* child : c.children())
        if (Control* found = hit_in(*child, x, y)) return found;
    return &c;
}

// SDL hands X the one icon picture; desktops that show large window icons (task switchers)
// get it also at twice and four times its size, each pixel repeated, after it.
void add_large_icons(SDL_Window* window, SDL_Surface* icon) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Atom net_wm_icon = XInternAtom(display, "_NET_WM_ICON", False);
    SDL_LockSurface(icon);
    for (int scale : {2, 4}) {
        const int w = icon->w * scale;
        const int h = icon->h * scale;
        // Xlib wants 32-bit items as longs.
        std::vector<unsigned long> data{static_cast<unsigned long>(w),
                                        static_cast<unsigned long>(h)};
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(icon->pixels) + (y / scale) * icon->pitch);
            for (int x = 0; x < w; ++x)
                data.push_back(row[x / scale]);
        }
        XChangeProperty(display, info.info.x11.window, net_wm_icon, XA_CARDINAL, 32, PropModeAppend,
                        reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
    }
    SDL_UnlockSurface(icon);
    XFlush(display);
}

void set_window_icon(SDL_Window* window, SDL_Surface* icon) {
    SDL_SetWindowIcon(window, icon);
    add_large_icons(window, icon);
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
    SDL_FreeSurface(icon_);
}

Window* Window::from_id(Uint32 id) {
    for (Window* w : windows())
        if (w->sdl_ && SDL_GetWindowID(w->sdl_) == id) return w;
    return nullptr;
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

std::optional<Borders> Window::known_frame() const {
    Borders frame;
    if (!sdl_ ||
        SDL_GetWindowBordersSize(sdl_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0 ||
        (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0))
        return std::nullopt;
    return frame;
}

Borders Window::frame_borders() const {
    if (frame_ == Frame::none) return {};
    // Before the desktop has framed the window and said so, or with no window manager to
    // say it, the frame that the layout allows for.
    return known_frame().value_or(Borders{FRAME_CAPTION, FRAME_SIDE, FRAME_SIDE, FRAME_SIDE});
}

Area Window::usable_area() const {
    init_video();
    SDL_Rect usable{};
    const int display = sdl_ ? std::max(0, SDL_GetWindowDisplayIndex(sdl_)) : 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {0, 0, 1024, 768};
    return {usable.x, usable.y, usable.w, usable.h};
}

int Window::largest_scale() const {
    return largest_window_scale(usable_area(), frame_borders(), inner_width(), inner_height());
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
    init_video();
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (frame_ == Frame::none) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    sdl_ = SDL_CreateWindow(caption_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                            inner_width(), inner_height(), flags);
    set_legacy_window_title(sdl_, caption_);
    loaded_ = true;
    if (icon_) set_window_icon(sdl_, icon_);
    if (on_load) on_load();
}

void Window::set_caption(const std::string& caption) {
    caption_ = caption;
    if (!sdl_) return;
    SDL_SetWindowTitle(sdl_, caption_.c_str());
    set_legacy_window_title(sdl_, caption_);
}

void Window::show() {
    load();
    if (shown_) return;
    apply_geometry();
    if (fills_screen()) SDL_SetWindowFullscreen(sdl_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowWindow(sdl_);
    shown_ = true;
    renew_output();
}

void Window::hide() {
    load();
    if (sdl_) SDL_HideWindow(sdl_);
    shown_ = false;
}

void Window::unload() {
    if (!loaded_) return;
    output_.reset();
    if (sdl_) SDL_DestroyWindow(sdl_);
    sdl_ = nullptr;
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
    SDL_Surface* picture = SDL_LoadBMP(bmp_path.c_str());
    if (!picture) return;
    // Magenta marks the transparent corners.
    SDL_SetColorKey(picture, SDL_TRUE, SDL_MapRGB(picture->format, 0xFF, 0x00, 0xFF));
    SDL_FreeSurface(icon_);
    icon_ = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(picture);
    if (sdl_ && icon_) set_window_icon(sdl_, icon_);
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
    if (!sdl_) return;
    int scale = current_view().scale;
    const int w = inner_width() * scale;
    const int h = inner_height() * scale;
    SDL_SetWindowSize(sdl_, w, h);
    int side = frame_ == Frame::none ? 0 : FRAME_SIDE;
    int caption = frame_ == Frame::none ? 0 : FRAME_CAPTION;
    // A bigger window keeps the centre that the layout gave the picture, as far as the
    // desktop has room for it.
    int x = static_cast<int>(std::lround(left_ / twips_per_pixel_x())) + side -
            (scale - 1) * inner_width() / 2;
    int y = static_cast<int>(std::lround(top_ / twips_per_pixel_y())) + caption -
            (scale - 1) * inner_height() / 2;
    const Borders frame = frame_borders();
    keep_inside(usable_area(), frame, w, h, x, y);
    // Until SDL knows the window's frame, the desktop puts the frame's corner, not the
    // drawing area's, where SDL asks.
    if (!known_frame()) {
        x -= frame.left;
        y -= frame.top;
    }
    SDL_SetWindowPosition(sdl_, x, y);
}

bool Window::fills_screen() const {
    return current_view().fullscreen && frame_ == Frame::fixed_single;
}

void Window::apply_view() {
    if (!sdl_) return;
    output_.reset();
    bool was_full = (SDL_GetWindowFlags(sdl_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (fills_screen()) {
        SDL_SetWindowFullscreen(sdl_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        if (was_full) SDL_SetWindowFullscreen(sdl_, 0);
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(sdl_, &x, &y);
        SDL_GetWindowSize(sdl_, &w, &h);
        int scale = current_view().scale;
        int new_w = inner_width() * scale;
        int new_h = inner_height() * scale;
        const Area usable = usable_area();
        SDL_SetWindowSize(sdl_, new_w, new_h);
        // A rescaled window keeps its centre, a window back from full screen takes the
        // desktop's; either stays inside the desktop with its frame.
        if (was_full) {
            x = usable.x + (usable.w - new_w) / 2;
            y = usable.y + (usable.h - new_h) / 2;
        } else {
            x += (w - new_w) / 2;
            y += (h - new_h) / 2;
        }
        keep_inside(usable, frame_borders(), new_w, new_h, x, y);
        SDL_SetWindowPosition(sdl_, x, y);
    }
    renew_output();
}

void Window::renew_output() {
    if (!sdl_ || !shown_) return;
    // Before the new output asks SDL for the window's surface: SDL may make it anew.
    output_.reset();
    int area_w = 0, area_h = 0;
    SDL_GetWindowSize(sdl_, &area_w, &area_h);
    int w = inner_width();
    int h = inner_height();
    int scale = fills_screen() ? fitting_scale(area_w, area_h, w, h) : current_view().scale;
    output_ = std::make_unique<WindowOutput>(sdl_, w, h, centred(area_w, area_h, w, h, scale));
    repaint_all();
}

void Window::apply_view_to_all() {
    for (Window* w : windows())
        w->apply_view();
}

void Window::to_logical(int x, int y, int& logical_x, int& logical_y) const {
    if (!output_) {
        logical_x = x;
        logical_y = y;
        return;
    }
    platform::to_logical(output_->placement(), x, y, logical_x, logical_y);
}

void Window::to_drawing_area(int logical_x, int logical_y, int& x, int& y) const {
    Placement at = output_ ? output_->placement() : Placement{};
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

void Window::repaint(SDL_Rect rect) {
    if (!shown_ || !sdl_ || !output_) return;
    SDL_Surface* screen = output_->picture();
    if (!screen) return;
    SDL_Rect whole{0, 0, screen->w, screen->h};
    SDL_Rect r{};
    if (!SDL_IntersectRect(&rect, &whole, &r)) return;
    // Every control is opaque: start from the frontmost one that covers the whole rectangle.
    auto first = controls_.rend();
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        SDL_Rect covered = (*it)->screen_rect();
        SDL_Rect both{};
        if (SDL_IntersectRect(&covered, &r, &both) && SDL_RectEquals(&both, &r)) {
            first = std::make_reverse_iterator(it + 1);
            break;
        }
    }
    if (first == controls_.rend())
        SDL_FillRect(screen, &r,
                     SDL_MapRGB(screen->format, red_of(back_color_), green_of(back_color_),
                                blue_of(back_color_)));
    for (auto it = first == controls_.rend() ? controls_.rbegin() : first; it != controls_.rend();
         ++it)
        (*it)->paint(screen, r);
    output_->changed(r);
}

void Window::repaint_all() {
    repaint(SDL_Rect{0, 0, 1 << 15, 1 << 15});
}

Control* Window::hit_test(int x, int y) const {
    for (Control* c : controls_)
        if (Control* found = hit_in(*c, x, y)) return found;
    return nullptr;
}

} // namespace platform
