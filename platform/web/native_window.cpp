#include "seam/native_window.h"

#include "platform/web/page.h"
#include "platform/web/page_turns.h"

#include <string>
#include <vector>

namespace platform {

namespace {

class PageWindow;
std::vector<PageWindow*> shown;

// The page has one picture: the window shown last presents into it. A game has one window
// at a time (the wait window goes before the game window comes).
class PageWindow : public NativeWindow {
  public:
    PageWindow(int width, int height) : width_(width), height_(height) {}
    ~PageWindow() override { hide(); }

    // The tab bears the caption of the window shown last, as the desktop's taskbar would.
    void set_caption(const std::string& caption) override {
        caption_ = caption;
        if (!shown.empty() && shown.back() == this) page_set_caption(caption_.c_str());
    }
    void set_icon(const Picture&) override {}
    void show(bool) override {
        hide();
        shown.push_back(this);
        if (!caption_.empty()) page_set_caption(caption_.c_str());
    }
    void hide() override { std::erase(shown, this); }
    // The page itself is the game's full screen (its button and F key).
    void set_full(bool) override {}
    bool full() const override { return false; }
    void place(int, int, int width, int height) override {
        width_ = width;
        height_ = height;
    }
    void position(int& x, int& y) const override { x = y = 0; }
    void area_size(int& width, int& height) const override {
        width = width_;
        height = height_;
    }
    std::optional<Borders> known_frame() const override { return Borders{}; }
    Area usable_area() const override { return {0, 0, width_, height_}; }

    void renew_picture(int width, int height, const Placement& at) override {
        picture_ = Picture(width, height);
        at_ = at;
        dirty_ = Rect{0, 0, width, height};
    }
    Picture* picture() override { return picture_.empty() ? nullptr : &picture_; }
    const Placement* placement() const override { return picture_.empty() ? nullptr : &at_; }
    void changed(const Rect& part) override { dirty_ = united(dirty_, part); }

    bool waiting() const { return !empty(dirty_); }
    void present() {
        if (!waiting()) return;
        page_present(picture_.data(), picture_.width(), picture_.height(), dirty_.x, dirty_.y,
                     dirty_.w, dirty_.h);
        dirty_ = Rect{};
    }

  private:
    std::string caption_;
    int width_;
    int height_;
    Picture picture_;
    Placement at_;
    Rect dirty_;
};

} // namespace

std::unique_ptr<NativeWindow> open_native_window(const std::string&, Frame, int width, int height) {
    return std::make_unique<PageWindow>(width, height);
}

void present_changes() {
    for (PageWindow* w : shown)
        w->present();
}

// Inside busy pauses the browser needs its turn once a frame whether or not anything
// changed: input, the page and the sound live on it.
bool changes_waiting() {
    return true;
}

void hand_over_due_changes() {
    turn_if_due();
}

// A pump in the page hands over only once a frame: it runs far more often than the
// browser can draw, and each present costs a copy of the picture.
void hand_over_all_changes() {
    turn_if_due();
}

void stop_presenting() {}

} // namespace platform
