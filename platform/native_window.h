#pragma once

#include "platform/picture.h"
#include "platform/rect.h"
#include "platform/view_scale.h"

#include <memory>
#include <string>

namespace platform {

enum class Frame { fixed_single, none };

// A window of the system, which shows a window's logical picture. Each front end makes its
// own; the platform's windows reach the system through this alone.
class NativeWindow {
  public:
    NativeWindow() = default;
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;
    virtual ~NativeWindow() = default;

    virtual void set_caption(const std::string& caption) = 0;
    // Magenta pixels of the icon are transparent.
    virtual void set_icon(const Picture& icon) = 0;
    // Shows the window; with full set, filling the screen.
    virtual void show(bool full) = 0;
    virtual void hide() = 0;
    // Gives the drawing area a size and puts its top left corner at a place of the screen,
    // in screen pixels.
    virtual void place(int x, int y, int width, int height) = 0;
    // Fills the screen when full is set, else makes the drawing area that size and keeps
    // the window on the usable screen. The picture shown goes; fit_picture makes a new one.
    virtual void apply_view(bool full, int width, int height) = 0;
    virtual void area_size(int& width, int& height) const = 0;

    // Makes the logical picture, width x height, that the drawing area shows from now on at
    // placement; false, keeping the picture, when the one shown already stands so in an
    // area of this size.
    virtual bool fit_picture(int width, int height, const Placement& at) = 0;
    // The picture shown, for the window to draw into, and where it stands; null when none.
    virtual Picture* picture() = 0;
    virtual const Placement* placement() const = 0;
    // Part of the picture is drawn anew: the screen shows it within a display refresh.
    virtual void changed(const Rect& part) = 0;
};

// A new window of the system, hidden, with a drawing area of width x height; null when the
// system cannot make one.
std::unique_ptr<NativeWindow> open_native_window(const std::string& caption, Frame frame, int width,
                                                 int height);

// Whether any window has changes waiting, and handing them over where due; busy pauses
// call these so a long pause still shows what was drawn before it.
bool changes_waiting();
void hand_over_due_changes();
// Hands over every change at once: a pump runs, so the final state must show.
void hand_over_all_changes();

} // namespace platform
