/*
 * Puts the platform's native windows on SDL, with direct X11 calls for what SDL leaves out. A
 * window is created hidden, and its SdlWindow owns both the SDL window and the output that
 * presents to it. The output exists only from fit_picture until apply_view or the destructor drops
 * it; in between, drawing goes through picture() and changed(). Since the output holds the
 * window's surface, it has to go before the window is resized or destroyed.
 */
#include "platform/desktop/sdl_window.h"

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

// SDL hands X the one icon picture; desktops that show large window icons (task switchers)
// get it also at twice and four times its size, each pixel repeated, after it.
void add_large_icons(SDL_Window* window, SDL_Surface* icon) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads the caller's version first and fails if it is not filled in.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Atom net_wm_icon = XInternAtom(display, "_NET_WM_ICON", False);
    SDL_LockSurface(icon);
    // Each icon in the property is its width, its height, then its ARGB pixels row by row: a 32 x
    // 32 icon at scale 2 adds 2 + 64 * 64 = 4098 items.
    for (int scale : {2, 4}) {
        const int w = icon->w * scale;
        const int h = icon->h * scale;
        // Xlib wants 32-bit items as longs.
        std::vector<unsigned long> data{static_cast<unsigned long>(w),
                                        static_cast<unsigned long>(h)};
        for (int y = 0; y < h; ++y) {
            // The pitch counts bytes and may include padding, so the row is found on a byte
            // pointer before the cast. At scale 4, rows 4 to 7 all read row 1 of the icon.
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
    // SDL replaces the whole icon property, so it goes first; the other order would lose the
    // appended sizes.
    SDL_SetWindowIcon(window, icon);
    add_large_icons(window, icon);
}

class SdlWindow : public NativeWindow {
  public:
    explicit SdlWindow(SDL_Window* window) : sdl_(window) {}
    ~SdlWindow() override {
        // The output's thread presents to the window: it goes first.
        output_.reset();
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
        // Pure magenta marks the transparent pixels; the conversion below turns this key into zero
        // alpha. It also gives the 32-bit pixels that add_large_icons reads.
        SDL_SetColorKey(picture.get(), SDL_TRUE, SDL_MapRGB(picture->format, 0xFF, 0x00, 0xFF));
        SurfacePtr argb(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (argb) set_window_icon(sdl_, argb.get());
    }

    void show(bool full) override {
        // Asked for before the window appears, so that it does not show at its windowed size
        // first. Passing false does not leave full screen; apply_view does that.
        if (full) SDL_SetWindowFullscreen(sdl_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowWindow(sdl_);
    }

    void hide() override { SDL_HideWindow(sdl_); }

    void place(int x, int y, int width, int height) override {
        SDL_SetWindowSize(sdl_, width, height);
        SDL_SetWindowPosition(sdl_, x, y);
    }

    // Resizes around the window's centre, or centres it in the usable area when it leaves full
    // screen. A window 640 wide at x = 100 that grows to 1280 would move to 100 + (640 - 1280) / 2
    // = -220, so it stops at the usable area's left edge. Only the left and top are held; a large
    // window may reach past the right and bottom.
    void apply_view(bool full, int new_w, int new_h) override {
        output_.reset();
        bool was_full = (SDL_GetWindowFlags(sdl_) & SDL_WINDOW_FULLSCREEN) != 0;
        if (full) {
            SDL_SetWindowFullscreen(sdl_, SDL_WINDOW_FULLSCREEN_DESKTOP);
            return;
        }
        if (was_full) SDL_SetWindowFullscreen(sdl_, 0);
        int x = 0, y = 0, w = 0, h = 0;
        // The old position and size are read before the resize below, as the centre is worked out
        // from them.
        SDL_GetWindowPosition(sdl_, &x, &y);
        SDL_GetWindowSize(sdl_, &w, &h);
        SDL_Rect usable{};
        // The display index is negative on an error; display 0 stands in then.
        SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(sdl_)), &usable);
        SDL_SetWindowSize(sdl_, new_w, new_h);
        if (was_full)
            SDL_SetWindowPosition(sdl_, usable.x + (usable.w - new_w) / 2,
                                  usable.y + (usable.h - new_h) / 2);
        else
            SDL_SetWindowPosition(sdl_, std::max(usable.x, x + (w - new_w) / 2),
                                  std::max(usable.y, y + (h - new_h) / 2));
    }

    void area_size(int& width, int& height) const override {
        SDL_GetWindowSize(sdl_, &width, &height);
    }

    // True means a new output with a fresh picture, so nothing drawn earlier is in it.
    bool fit_picture(int width, int height, const Placement& at) override {
        int area_w = 0, area_h = 0;
        SDL_GetWindowSize(sdl_, &area_w, &area_h);
        if (output_ && output_->fits(area_w, area_h, at)) return false;
        // Dropped before the new one is built: assigning alone would construct the second output,
        // with its thread, while the first still presents to the same window.
        output_.reset();
        output_ = std::make_unique<WindowOutput>(sdl_, width, height, at);
        return true;
    }

    // The pointer is good only until the output is dropped or replaced, so it should be fetched
    // again after apply_view or fit_picture.
    Picture* picture() override { return output_ ? &output_->picture() : nullptr; }

    const Placement* placement() const override {
        return output_ ? &output_->placement() : nullptr;
    }

    void changed(const Rect& part) override {
        if (output_) output_->changed(SDL_Rect{part.x, part.y, part.w, part.h});
    }

  private:
    SDL_Window* sdl_;
    // While a picture is shown.
    std::unique_ptr<WindowOutput> output_;
};

} // namespace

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

// Windows without a native window are skipped, and an id that matches none gives null, as for an
// event that outlives its window.
Window* window_with_id(Uint32 id) {
    for (Window* w : Window::all())
        if (SDL_Window* sdl = sdl_window(*w); sdl && SDL_GetWindowID(sdl) == id) return w;
    return nullptr;
}

} // namespace platform
