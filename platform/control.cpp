/*
 * Keeps a tree of controls in step with the window's image. The setters of place, size and
 * visibility note where the control shows, change it and pass the old rectangle to show_change,
 * which has the window repaint the old and new places. Painting runs from a container down through
 * its children, each cut to what its container shows.
 */
#include "platform/control.h"

#include "platform/window.h"

namespace platform {

void Control::set_visible(bool visible) {
    if (visible_ == visible) return;
    // Taken before the field changes; afterwards the old place could no longer be worked out.
    Rect before = screen_rect();
    visible_ = visible;
    show_change(before);
}

void Control::set_left(int left) {
    Rect before = screen_rect();
    left_ = left;
    show_change(before);
}

void Control::set_top(int top) {
    Rect before = screen_rect();
    top_ = top;
    show_change(before);
}

void Control::set_width(int width) {
    Rect before = screen_rect();
    width_ = width < 0 ? 0 : width;
    resized();
    show_change(before);
}

void Control::set_height(int height) {
    Rect before = screen_rect();
    height_ = height < 0 ? 0 : height;
    resized();
    show_change(before);
}

void Control::set_size(int width, int height) {
    Rect before = screen_rect();
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    resized();
    show_change(before);
}

void Control::refresh() {
    if (window_ && shown()) window_->repaint(visible_rect());
}

void Control::set_focus() {
    if (window_) window_->set_focus(this);
}

void Control::add_child(Control& child) {
    child.parent_ = this;
    // Copies the window the container has at this moment; children already inside child are not
    // updated here.
    child.window_ = window_;
    children_.push_back(&child);
}

Rect Control::window_rect() const {
    Rect r{left_, top_, width_, height_};
    // Adds up the offsets along the chain: left 5 inside a top container at left 20 gives x = 25.
    for (const Control* p = parent_; p; p = p->parent_) {
        r.x += p->left_;
        r.y += p->top_;
    }
    return r;
}

Rect Control::visible_rect() const {
    Rect r = window_rect();
    for (const Control* p = parent_; p; p = p->parent_)
        r = intersection(r, p->window_rect());
    return r;
}

Rect Control::screen_rect() const {
    // A hidden control counts as an empty rectangle, which show_change takes as not on screen.
    if (!shown()) return Rect{};
    return visible_rect();
}

bool Control::shown() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::paint(Picture& target, const Rect& clip) const {
    if (!visible_) return;
    Rect at = window_rect();
    Rect inside = intersection(at, clip);
    if (empty(inside)) return;
    paint_self(target, at, inside);
    // Children are stored front first, so going backwards draws the front one last, over the
    // others.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        (*it)->paint(target, inside);
}

void Control::show_change(const Rect& before) {
    if (!window_) return;
    Rect after = screen_rect();
    bool was = !empty(before);
    bool is = !empty(after);
    if (was && is) {
        window_->repaint(united(before, after));
    } else if (was) {
        window_->repaint(before);
    } else if (is) {
        window_->repaint(after);
    }
}

} // namespace platform
