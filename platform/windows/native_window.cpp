/*
 * Puts the game's pictures into Win32 windows through GDI. Each GdiWindow owns its handle, its
 * icon and one picture, and stands in open_windows while it lives, by which the free functions
 * find it from a bare handle. Placing a window or setting its full-screen state drops the picture,
 * and renew_picture must give a new one before anything but black is shown. Changes to a picture
 * only mark it as waiting; they reach the screen when hand_over_due_changes finds their time come,
 * when hand_over_all_changes is called, or when Windows asks for a repaint.
 */
#include "seam/native_window.h"

#include "platform/clock.h"
#include "platform/windows/dpi.h"
#include "platform/windows/dpi_change.h"
#include "platform/windows/gdi_window.h"
#include "platform/windows/wide_text.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

class GdiWindow;
// Pointers that own nothing: the constructor adds its window and the destructor takes it out, so
// none outlives its window.
std::vector<GdiWindow*> open_windows;

// About one refresh of a common screen: changes go to the screen no more often.
constexpr double PRESENT_PERIOD_MS = 1000.0 / 60.0;

// The static's initialiser runs on the first call alone, so that later windows do not register the
// class again.
void register_class() {
    static const bool registered = [] {
        WNDCLASSEXW kind{};
        kind.cbSize = sizeof kind;
        kind.lpfnWndProc = window_procedure;
        kind.hInstance = GetModuleHandleW(nullptr);
        kind.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        kind.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        kind.lpszClassName = WINDOW_CLASS;
        return RegisterClassExW(&kind) != 0;
    }();
    (void)registered;
}

// A 32-bit picture to hand to GDI: rows from the top, each pixel 0x00RRGGBB as a Picture
// keeps it.
BITMAPINFO format_of(const Picture& picture) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture.width();
    format.bmiHeader.biHeight = -picture.height();
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

// The icon with magenta transparent, as a colour bitmap and a mask.
HICON icon_of(const Picture& icon) {
    std::vector<Color> colours(icon.data(), icon.data() + icon.width() * icon.height());
    // One bit a pixel, rows padded to 16 bits; a set bit shows what lies under the icon.
    const int mask_row = (icon.width() + 15) / 16 * 2;
    // A width of 20 gives rows of 4 bytes. Pixel 10 of a row is in its byte 1, under the bit 0x80
    // >> 2, which is 0x20.
    std::vector<unsigned char> mask(static_cast<std::size_t>(mask_row) * icon.height(), 0);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            Color& c = colours[static_cast<std::size_t>(y) * icon.width() + x];
            if (c == 0xFF00FF) {
                // Black under a set mask bit leaves the screen as it is; another colour would be
                // mixed into what lies beneath.
                c = 0;
                mask[static_cast<std::size_t>(y) * mask_row + x / 8] |=
                    static_cast<unsigned char>(0x80 >> (x % 8));
            }
        }
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateCompatibleBitmap(screen, icon.width(), icon.height());
    BITMAPINFO format = format_of(icon);
    SetDIBits(screen, colour, 0, static_cast<UINT>(icon.height()), colours.data(), &format,
              DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    HBITMAP bits = CreateBitmap(icon.width(), icon.height(), 1, 1, mask.data());
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = bits;
    info.hbmColor = colour;
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it made an
    // icon.
    HICON made = CreateIconIndirect(&info);
    DeleteObject(bits);
    DeleteObject(colour);
    return made;
}

class GdiWindow : public NativeWindow {
  public:
    GdiWindow(HWND handle, DWORD style, DWORD extended)
        : handle_(handle), style_(style), extended_(extended) {
        open_windows.push_back(this);
    }
    ~GdiWindow() override {
        // Out of the list first: DestroyWindow sends messages while it runs, and these must no
        // longer find this object. The icon goes last, once no window uses it.
        std::erase(open_windows, this);
        DestroyWindow(handle_);
        if (icon_) DestroyIcon(icon_);
    }

    HWND handle() const { return handle_; }

    void set_caption(const std::string& caption) override {
        SetWindowTextW(handle_, wide(caption).c_str());
    }

    void set_icon(const Picture& icon) override {
        HICON made = icon_of(icon);
        // On failure the window keeps the icon that it has.
        if (!made) return;
        SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(made));
        SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(made));
        // The old icon is destroyed only after the window has been given the new one for both
        // sizes.
        if (icon_) DestroyIcon(icon_);
        icon_ = made;
    }

    void show(bool full) override {
        // Goes full before it is shown, so that the framed window is not seen first. A false here
        // does not leave full screen; set_full does that.
        if (full) set_full(true);
        ShowWindow(handle_, SW_SHOW);
        UpdateWindow(handle_);
    }

    void hide() override { ShowWindow(handle_, SW_HIDE); }

    void set_full(bool full) override {
        // Dropped even when the state stays the same, so a caller must renew the picture after
        // each call.
        drop_picture();
        if (full == full_) return;
        full_ = full;
        if (full) {
            // The style is replaced whole, so WS_VISIBLE is carried over from the present one;
            // without it a shown window would lose its visible bit.
            SetWindowLongPtrW(handle_, GWL_STYLE,
                              WS_POPUP | (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE));
            fill_monitor(MonitorFromWindow(handle_, MONITOR_DEFAULTTONEAREST));
        } else {
            SetWindowLongPtrW(handle_, GWL_STYLE,
                              style_ | (GetWindowLongPtrW(handle_, GWL_STYLE) & WS_VISIBLE));
            // Makes Windows reckon the frame anew for the restored style. Position and size stay
            // those of the full window until place sets them.
            SetWindowPos(handle_, nullptr, 0, 0, 0, 0,
                         SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        }
    }

    bool full() const override { return full_; }

    // The size of the window at a new DPI, asked before WM_DPICHANGED: its drawing area at
    // the view's scale for that DPI and its frame there, so that the rectangle that Windows
    // then suggests shows the picture by whole pixels. None for a full window, which fills
    // its monitor whatever the DPI.
    bool size_at_dpi(UINT dpi, SIZE& size) const {
        if (full_ || picture_.empty()) return false;
        // A picture of 320 by 240 at scale 2 asks for a drawing area of 640 by 480, to which the
        // frame at that DPI is added.
        const int scale = view_scale_at(dpi);
        RECT r{0, 0, picture_.width() * scale, picture_.height() * scale};
        add_frame(r, style_, extended_, dpi);
        size = SIZE{r.right - r.left, r.bottom - r.top};
        return true;
    }

    // Where Windows would have the window at a new DPI: a full window fills the monitor
    // that it went to, as before; another takes the rectangle that Windows suggests (of
    // size_at_dpi's size where Windows asked for it), until the view's scale for the DPI
    // places it anew.
    void follow_dpi(const RECT& suggested) {
        if (full_) {
            fill_monitor(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST));
            return;
        }
        SetWindowPos(handle_, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The position and size are those of the drawing area; the frame is added around them, since
    // SetWindowPos takes the outer rectangle.
    void place(int x, int y, int width, int height) override {
        drop_picture();
        RECT r{x, y, x + width, y + height};
        add_frame(r, style_, extended_, window_dpi(handle_));
        SetWindowPos(handle_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The drawing area's corner on the screen, without the frame, in the same terms as place takes
    // it.
    void position(int& x, int& y) const override {
        POINT corner{0, 0};
        ClientToScreen(handle_, &corner);
        x = corner.x;
        y = corner.y;
    }

    void area_size(int& width, int& height) const override {
        RECT r{};
        GetClientRect(handle_, &r);
        width = r.right;
        height = r.bottom;
    }

    // The frame around an empty rectangle is the borders themselves: if it comes out as left -8,
    // top -31, right 8, bottom 8, the borders are 31, 8, 8, 8, in the order top, left, bottom,
    // right.
    std::optional<Borders> known_frame() const override {
        RECT r{0, 0, 0, 0};
        add_frame(r, style_, extended_, window_dpi(handle_));
        return Borders{-r.top, -r.left, r.bottom, r.right};
    }

    Area usable_area() const override {
        MONITORINFO screen{};
        screen.cbSize = sizeof screen;
        GetMonitorInfoW(MonitorFromWindow(handle_, MONITOR_DEFAULTTONEAREST), &screen);
        // The work area leaves out the taskbar, whereas fill_monitor covers the whole monitor.
        const RECT& r = screen.rcWork;
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }

    void renew_picture(int width, int height, const Placement& at) override {
        picture_ = Picture(width, height);
        at_ = at;
        dirty_ = true;
        // The placement may have moved the bars too, so the whole area is painted anew; FALSE
        // spares it being erased first, as paint covers all of it.
        InvalidateRect(handle_, nullptr, FALSE);
    }

    Picture* picture() override { return picture_.empty() ? nullptr : &picture_; }
    const Placement* placement() const override { return picture_.empty() ? nullptr : &at_; }

    // The rectangle is not used: a present draws the whole picture. Without a picture nothing can
    // wait.
    void changed(const Rect&) override { dirty_ = !picture_.empty(); }

    bool waiting() const { return dirty_; }

    void present_if_due() {
        // After a present at 1000 ms, changes wait until about 1016.7 ms and then go out together
        // in one drawing.
        if (dirty_ && now_ms() >= next_due_ms_) present();
    }

    // Draws now, due or not, and counts the next period from here. The bars are left alone; they
    // are paint's work.
    void present() {
        dirty_ = false;
        next_due_ms_ = now_ms() + PRESENT_PERIOD_MS;
        HDC dc = GetDC(handle_);
        draw_picture(dc);
        ReleaseDC(handle_, dc);
    }

    // The bars around the picture and the picture, as WM_PAINT asks.
    void paint() {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(handle_, &paint);
        RECT area{};
        GetClientRect(handle_, &area);
        HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        if (picture_.empty()) {
            FillRect(dc, &area, black);
        } else {
            const int s = at_.scale;
            // The picture's place is cut out while the bars are filled, so that it does not flash
            // black before it is drawn; the clip is then lifted for the picture itself.
            ExcludeClipRect(dc, at_.x, at_.y, at_.x + picture_.width() * s,
                            at_.y + picture_.height() * s);
            FillRect(dc, &area, black);
            SelectClipRgn(dc, nullptr);
            draw_picture(dc);
            dirty_ = false;
        }
        EndPaint(handle_, &paint);
    }

  private:
    // SWP_FRAMECHANGED is needed because set_full has just changed the style, which takes effect
    // on the frame only with it.
    void fill_monitor(HMONITOR monitor) {
        MONITORINFO screen{};
        screen.cbSize = sizeof screen;
        GetMonitorInfoW(monitor, &screen);
        const RECT& r = screen.rcMonitor;
        SetWindowPos(handle_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_FRAMECHANGED);
    }

    void drop_picture() {
        picture_ = Picture();
        dirty_ = false;
    }

    void draw_picture(HDC dc) {
        if (picture_.empty()) return;
        const BITMAPINFO format = format_of(picture_);
        // Each logical pixel a square of whole screen pixels, never smoothed.
        SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, at_.x, at_.y, picture_.width() * at_.scale, picture_.height() * at_.scale,
                      0, 0, picture_.width(), picture_.height(), picture_.data(), &format,
                      DIB_RGB_COLORS, SRCCOPY);
    }

    HWND handle_;
    DWORD style_;
    DWORD extended_;
    HICON icon_ = nullptr;
    bool full_ = false;
    Picture picture_;
    Placement at_;
    bool dirty_ = false;
    double next_due_ms_ = 0;
};

// Gives nullptr for a handle not in the list, as for the messages that Windows sends while
// CreateWindowExW is still running, before the GdiWindow exists.
GdiWindow* gdi_window(HWND handle) {
    for (GdiWindow* w : open_windows)
        if (w->handle() == handle) return w;
    return nullptr;
}

} // namespace

std::unique_ptr<NativeWindow> open_native_window(const std::string& caption, Frame frame, int width,
                                                 int height) {
    register_class();
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    DWORD extended = 0;
    // A window without a frame is a tool window, which gets no button on the taskbar.
    if (frame == Frame::none) {
        style = WS_POPUP;
        extended = WS_EX_TOOLWINDOW;
    }
    RECT r{0, 0, width, height};
    // The width and height asked for are the drawing area's, so the frame is added before the
    // window is made.
    AdjustWindowRectEx(&r, style, FALSE, extended);
    HWND handle = CreateWindowExW(extended, WINDOW_CLASS, wide(caption).c_str(), style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left, r.bottom - r.top,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!handle) return nullptr;
    // The window is still hidden, as its style lacks WS_VISIBLE; show brings it up.
    return std::make_unique<GdiWindow>(handle, style, extended);
}

Window* window_with_handle(HWND handle) {
    // The cast holds only while each Window's native part is a GdiWindow, the kind that
    // open_native_window makes.
    for (Window* w : Window::all())
        if (const auto* native = static_cast<const GdiWindow*>(w->native());
            native && native->handle() == handle)
            return w;
    return nullptr;
}

void paint_window(HWND handle) {
    if (GdiWindow* w = gdi_window(handle)) {
        w->paint();
    } else {
        // Beginning and ending the paint marks the area as painted; without that Windows would
        // send WM_PAINT again and again.
        PAINTSTRUCT paint{};
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
    }
}

bool size_at_dpi(HWND handle, UINT dpi, SIZE& size) {
    const GdiWindow* w = gdi_window(handle);
    return w && w->size_at_dpi(dpi, size);
}

void follow_dpi(HWND handle, const RECT& suggested) {
    if (GdiWindow* w = gdi_window(handle)) w->follow_dpi(suggested);
}

bool changes_waiting() {
    return std::any_of(open_windows.begin(), open_windows.end(),
                       [](const GdiWindow* w) { return w->waiting(); });
}

void hand_over_due_changes() {
    for (GdiWindow* w : open_windows)
        w->present_if_due();
}

// Takes no heed of the period between presents, unlike hand_over_due_changes, but still skips
// windows with nothing waiting.
void hand_over_all_changes() {
    for (GdiWindow* w : open_windows)
        if (w->waiting()) w->present();
}

// GDI draws on the game's own thread: no thread presents.
void stop_presenting() {}

} // namespace platform
