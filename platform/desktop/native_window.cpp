/*
 * Implements the game's system windows with SDL, adding direct X11 calls for large icons and for
 * watching the window. open_native_window() creates a hidden window and wraps it in an SdlWindow,
 * which owns it from then on. The shown picture lives in a WindowOutput, made by renew_picture()
 * and dropped by set_full() and place(), so a caller must renew the picture after either.
 * sdl_window() and window_with_id() lead from the program's windows to SDL's and back.
 */
#include "platform/desktop/sdl_window.h"

#include "platform/desktop/lost_display.h"
#include "platform/desktop/picture_surface.h"
#include "platform/desktop/video.h"
#include "platform/desktop/window_output.h"
#include "platform/desktop/window_title.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The X window under an SDL window; None on another system.
XID x11_window(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version to know the layout of the struct, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return None;
    return info.info.x11.window;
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
    // The property holds width, height, then the pixels: a 16 by 16 icon adds 2 + 32 * 32 = 1026
    // items, then 2 + 64 * 64 = 4098.
    for (int scale : {2, 4}) {
        const int w = icon->w * scale;
        const int h = icon->h * scale;
        // Xlib wants 32-bit items as longs.
        std::vector<unsigned long> data{static_cast<unsigned long>(w),
                                        static_cast<unsigned long>(h)};
        for (int y = 0; y < h; ++y) {
            // The pitch counts bytes, so the row is found through a byte pointer. Reading the
            // pixels as Uint32 needs an icon already in ARGB8888, as set_icon() converts it.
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

// SDL's call must come first: it replaces the whole icon property, and the large icons are
// appended to it.
void set_window_icon(SDL_Window* window, SDL_Surface* icon) {
    SDL_SetWindowIcon(window, icon);
    add_large_icons(window, icon);
}

// Owns the SDL window and its output. On a system other than X11 x11_ is None, which watching and
// unwatching ignore.
class SdlWindow : public NativeWindow {
  public:
    explicit SdlWindow(SDL_Window* window) : sdl_(window), x11_(x11_window(window)) {
        watch_window(x11_);
    }
    ~SdlWindow() override {
        // The output's thread presents to the window: it goes first.
        output_.reset();
        // A refused request on a watched window ends the program, so the watch stops before the
        // window is destroyed.
        unwatch_window(x11_);
        SDL_DestroyWindow(sdl_);
    }

    SDL_Window* sdl() const { return sdl_; }

    void set_caption(const std::string& caption) override {
        SDL_SetWindowTitle(sdl_, caption.c_str());
        set_legacy_window_title(sdl_, caption);
    }

    void set_icon(const Picture& icon) override {
        SurfacePtr picture = surface_of(icon);
        if (!picture) return;
        // Magenta marks the transparent pixels. The key is set before the conversion, which turns
        // keyed pixels into alpha 0, and it is set on the temporary surface, not on the picture.
        SDL_SetColorKey(picture.get(), SDL_TRUE, SDL_MapRGB(picture->format, 0xFF, 0x00, 0xFF));
        SurfacePtr argb(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (argb) set_window_icon(sdl_, argb.get());
    }

    void show(bool full) override {
        // Set before showing, so that the window does not first appear at its windowed size.
        // Passing false does not leave full screen; set_full() does that.
        if (full) SDL_SetWindowFullscreen(sdl_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowWindow(sdl_);
    }

    void hide() override { SDL_HideWindow(sdl_); }

    void set_full(bool full) override {
        // The output was made for the old size and its thread may still be presenting, so it goes
        // before the window changes.
        output_.reset();
        SDL_SetWindowFullscreen(sdl_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

    // SDL's desktop full screen flag includes this bit, so the test covers that mode too.
    bool full() const override { return (SDL_GetWindowFlags(sdl_) & SDL_WINDOW_FULLSCREEN) != 0; }

    void place(int x, int y, int width, int height) override {
        output_.reset();
        SDL_SetWindowSize(sdl_, width, height);
        SDL_SetWindowPosition(sdl_, x, y);
    }

    void position(int& x, int& y) const override { SDL_GetWindowPosition(sdl_, &x, &y); }

    void area_size(int& width, int& height) const override {
        SDL_GetWindowSize(sdl_, &width, &height);
    }

    std::optional<Borders> known_frame() const override {
        Borders frame;
        // SDL orders the sides top, left, bottom, right. Four zeros are taken as not known, so a
        // window without a frame gives nullopt as well.
        if (SDL_GetWindowBordersSize(sdl_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
                0 ||
            (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0))
            return std::nullopt;
        return frame;
    }

    Area usable_area() const override {
        // SDL returns a negative index on failure; the first display then stands in.
        return usable_area_of_display(std::max(0, SDL_GetWindowDisplayIndex(sdl_)));
    }

    void renew_picture(int width, int height, const Placement& at) override {
        // Before the new output asks SDL for the window's surface: SDL may make it anew.
        output_.reset();
        output_ = std::make_unique<WindowOutput>(sdl_, width, height, at);
    }

    Picture* picture() override { return output_ ? &output_->picture() : nullptr; }

    const Placement* placement() const override {
        return output_ ? &output_->placement() : nullptr;
    }

    void changed(const Rect& part) override {
        if (output_) output_->changed(SDL_Rect{part.x, part.y, part.w, part.h});
    }

  private:
    SDL_Window* sdl_;
    XID x11_;
    // While a picture is shown.
    std::unique_ptr<WindowOutput> output_;
};

} // namespace

// The window starts hidden, so its icon and place can be set before show(). Returns null when SDL
// cannot create it.
std::unique_ptr<NativeWindow> open_native_window(const std::string& caption, Frame frame, int width,
                                                 int height) {
    init_video();
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (frame == Frame::none) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR;
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    if (!window) return nullptr;
    set_legacy_window_title(window, caption);
    return std::make_unique<SdlWindow>(window);
}

SDL_Window* sdl_window(const Window& window) {
    // Every system window of the desktop is an SdlWindow.
    const auto* native = static_cast<const SdlWindow*>(window.native());
    return native ? native->sdl() : nullptr;
}

// Windows without a system window are skipped. Null means that the id belongs to none of ours,
// which key input relies on to choose another window.
Window* window_with_id(Uint32 id) {
    for (Window* w : Window::all())
        if (SDL_Window* sdl = sdl_window(*w); sdl && SDL_GetWindowID(sdl) == id) return w;
    return nullptr;
}

} // namespace platform
