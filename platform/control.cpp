#include "platform/control.h"

#include "platform/window.h"

namespace platform {

namespace {

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) return SDL_Rect{0, 0, 0, 0};
    return r;
}

} // namespace

void Control::set_visible(bool visible) {
    if (visible_ == visible) return;
    SDL_Rect before = screen_rect();
    visible_ = visible;
    show_change(before);
}

void Control::set_left(int left) {
    SDL_Rect before = screen_rect();
    left_ = left;
    show_change(before);
}

void Control::set_top(int top) {
    SDL_Rect before = screen_rect();
    top_ = top;
    show_change(before);
}

void Control::set_width(int width) {
    SDL_Rect before = screen_rect();
    width_ = width < 0 ? 0 : width;
    resized();
    show_change(before);
}

void Control::set_height(int height) {
    SDL_Rect before = screen_rect();
    height_ = height < 0 ? 0 : height;
    resized();
    show_change(before);
}

void Control::set_size(int width, int height) {
    SDL_Rect before = screen_rect();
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
    child.window_ = window_;
    children_.push_back(&child);
}

SDL_Rect Control::window_rect() const {
    SDL_Rect r{left_, top_, width_, height_};
    for (const Control* p = parent_; p; p = p->parent_) {
        r.x += p->left_;
        r.y += p->top_;
    }
    return r;
}

SDL_Rect Control::visible_rect() const {
    SDL_Rect r = window_rect();
    for (const Control* p = parent_; p; p = p->parent_)
        r = intersect(r, p->window_rect());
    return r;
}

SDL_Rect Control::screen_rect() const {
    if (!shown()) return SDL_Rect{0, 0, 0, 0};
    return visible_rect();
}

bool Control::shown() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

void Control::paint(SDL_Surface* target, const SDL_Rect& clip) const {
    if (!visible_) return;
    SDL_Rect at = window_rect();
    SDL_Rect inside = intersect(at, clip);
    if (inside.w <= 0 || inside.h <= 0) return;
    paint_self(target, at, inside);
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        (*it)->paint(target, inside);
}

void Control::show_change(const SDL_Rect& before) {
    if (!window_) return;
    SDL_Rect after = screen_rect();
    bool was = before.w > 0 && before.h > 0;
    bool is = after.w > 0 && after.h > 0;
    if (was && is) {
        SDL_Rect both{};
        SDL_UnionRect(&before, &after, &both);
        window_->repaint(both);
    } else if (was) {
        window_->repaint(before);
    } else if (is) {
        window_->repaint(after);
    }
}

} // namespace platform
