#pragma once

#include "platform/color.h"
#include "platform/control.h"
#include "platform/picture.h"
#include "platform/rect.h"
#include "platform/view_scale.h"
#include "seam/native_window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A top-level window. Its outer geometry is in twips, its inside in pixels. It is
// loaded hidden (on_load builds its controls), keeps its drawing, and paints its
// controls back to front over its back colour into the picture that the system's window
// shows.
class Window {
  public:
    Window(std::string caption, Frame frame, double stored_width_twips, double stored_height_twips);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void load();
    void show();
    void hide();
    void unload();
    bool loaded() const { return loaded_; }
    bool is_shown() const { return shown_; }

    void set_caption(const std::string& caption);
    void set_back_color(Color color);
    void set_icon(const std::string& bmp_path);

    double outer_left() const { return left_; }
    double outer_top() const { return top_; }
    double outer_width() const { return width_; }
    double outer_height() const { return height_; }
    void set_outer_left(double twips);
    void set_outer_top(double twips);
    void set_outer_width(double twips);
    void set_outer_height(double twips);
    int inner_width() const;
    int inner_height() const;

    // Controls directly in the window, in stacking order: each one added goes behind
    // those already there.
    void add_control(Control& control);
    // Also puts child's own children in this window.
    void adopt(Control& control);

    // Repaints rect (window pixels) from the controls' images and shows it at once.
    void repaint(Rect rect);
    void repaint_all();
    Control* hit_test(int x, int y) const;

    // Between points of the drawing area, as the mouse reports them, and logical pixels
    // of the picture, which the controls use.
    void to_logical(int x, int y, int& logical_x, int& logical_y) const;
    void to_drawing_area(int logical_x, int logical_y, int& x, int& y) const;
    // Shows the window as the current view asks.
    void apply_view();
    // The largest view scale at which the window with its frame fits the usable desktop of
    // its display; before it shows, with the frame that its layout allows for.
    int largest_scale() const;
    // Places the picture in the drawing area as it is now, as a new picture, and shows it.
    // A system may drop what a window shows whenever it reports a new size, even the same.
    void renew_output();
    static void apply_view_to_all();
    void set_focus(Control* control) { focus_ = control; }
    Control* focus() const { return focus_; }

    // The system's window while loaded, else null.
    NativeWindow* native() const { return native_.get(); }
    // Every window, loaded or not.
    static const std::vector<Window*>& all();
    // The first shown window that handles a close request, if any.
    static Window* closable();

    std::function<void()> on_load;
    std::function<void()> on_close_request;

  private:
    double frame_width_twips() const;
    double frame_height_twips() const;
    Borders frame_borders() const;
    Area usable_area() const;
    void apply_geometry();
    bool fills_screen() const;

    std::string caption_;
    Frame frame_;
    double left_ = 0;
    double top_ = 0;
    double width_;
    double height_;
    Color back_color_ = 0x000000;
    bool loaded_ = false;
    bool shown_ = false;
    std::unique_ptr<NativeWindow> native_;
    Picture icon_;                   // empty until set
    std::vector<Control*> controls_; // front first
    Control* focus_ = nullptr;
};

} // namespace platform
