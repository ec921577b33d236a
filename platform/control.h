#pragma once

#include "platform/picture.h"
#include "platform/rect.h"

#include <functional>
#include <vector>

namespace platform {

class Window;

// Anything placed in a window: a picture surface, a label or the text box.
// Positions are pixels of the container; a move or a change of visibility shows at once.
class Control {
  public:
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control() = default;

    bool visible() const { return visible_; }
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void set_visible(bool visible);
    void set_left(int left);
    void set_top(int top);
    void set_width(int width);
    void set_height(int height);

    // Shows the control's current image at once.
    void refresh();
    void set_focus();

    // Puts child in this control, behind the children already there.
    void add_child(Control& child);
    Control* parent() const { return parent_; }
    const std::vector<Control*>& children() const { return children_; }

    // The rectangle in window pixels, and the part of it not cut off by containers.
    Rect window_rect() const;
    Rect visible_rect() const;
    // Whether it and all its containers are visible, and where it then shows.
    bool shown() const;
    Rect screen_rect() const;

    std::function<void()> on_mouse_down;
    std::function<void()> on_mouse_up;

    // Draws the control and its children onto the window's image, within clip.
    void paint(Picture& target, const Rect& clip) const;

  protected:
    virtual void resized() {}
    // Width and height at once, with one call of resized.
    void set_size(int width, int height);
    virtual void paint_self(Picture& target, const Rect& at, const Rect& clip) const = 0;
    // Repaints the window where the control stood before and stands now.
    void show_change(const Rect& before);

  private:
    friend class Window;
    Window* window_ = nullptr;
    Control* parent_ = nullptr;
    std::vector<Control*> children_; // front first
    bool visible_ = true;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace platform
