#pragma once

#include "platform/picture.h"
#include "platform/rect.h"
#include "platform/view_scale.h"

#include <memory>
#include <optional>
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
    // Fills the screen or stops filling it; the picture shown goes, renew_picture makes a
    // new one.
    virtual void set_full(bool full) = 0;
    virtual bool full() const = 0;
    // Gives the drawing area a size and puts its top left corner at a place of the screen,
    // in screen pixels; the picture shown goes.
    virtual void place(int x, int y, int width, int height) = 0;
    virtual void position(int& x, int& y) const = 0;
    virtual void area_size(int& width, int& height) const = 0;
    // The frame that the desktop put around the drawing area, once it has said so.
    virtual std::optional<Borders> known_frame() const = 0;
    // The part of the window's screen that windows may take (no panels, no docks).
    virtual Area usable_area() const = 0;

    // Makes the logical picture, width x height, that the drawing area shows from now on at
    // placement, in place of the one before, with black bars around it.
    virtual void renew_picture(int width, int height, const Placement& at) = 0;
    // The picture shown, for the window to draw into, and where it stands; null when none.
    virtual Picture* picture() = 0;
    virtual const Placement* placement() const = 0;
    // Part of the picture is drawn anew: the screen shows it within a display refresh,
    // and never a part that the game was still drawing.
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
// Ends every presenting thread, before anything that they use goes.
void stop_presenting();

} // namespace platform
