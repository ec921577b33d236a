#include "seam/native_window.h"

#include "seam/screen.h"

namespace platform {

namespace {

// A window that only keeps its picture: the game draws into it as into any, and tests and
// tools may look at it, but nothing shows it.
class NullWindow : public NativeWindow {
  public:
    NullWindow(int width, int height) : width_(width), height_(height) {}

    void set_caption(const std::string&) override {}
    void set_icon(const Picture&) override {}
    void show(bool full) override { full_ = full; }
    void hide() override {}
    void set_full(bool full) override {
        full_ = full;
        picture_.reset();
    }
    bool full() const override { return full_; }

    void place(int x, int y, int width, int height) override {
        x_ = x;
        y_ = y;
        width_ = width;
        height_ = height;
        picture_.reset();
    }
    void position(int& x, int& y) const override {
        x = x_;
        y = y_;
    }
    void area_size(int& width, int& height) const override {
        width = width_;
        height = height_;
    }
    std::optional<Borders> known_frame() const override { return std::nullopt; }
    Area usable_area() const override { return usable_screen_area(); }

    void renew_picture(int width, int height, const Placement& at) override {
        picture_.emplace(width, height);
        placement_ = at;
    }
    Picture* picture() override { return picture_ ? &*picture_ : nullptr; }
    const Placement* placement() const override { return picture_ ? &placement_ : nullptr; }
    void changed(const Rect&) override {}

  private:
    int x_ = 0;
    int y_ = 0;
    int width_;
    int height_;
    bool full_ = false;
    std::optional<Picture> picture_;
    Placement placement_;
};

} // namespace

std::unique_ptr<NativeWindow> open_native_window(const std::string&, Frame, int width, int height) {
    return std::make_unique<NullWindow>(width, height);
}

// Nothing is handed to a screen, so nothing ever waits.
bool changes_waiting() {
    return false;
}

void hand_over_due_changes() {}

void hand_over_all_changes() {}

void stop_presenting() {}

} // namespace platform
