#pragma once

#include "platform/view_scale.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// Shows a window's logical picture. The window draws into picture(); what changed is shown
// at most once per display refresh, or at once by hand_over(): a busy pause that repaints
// hundreds of times a second then costs the same at every scale. At scale 1 in a window of
// the picture's size, picture() is the window's own surface and hand_over() presents it;
// otherwise the picture is handed to a thread of its own that scales it up with sharp
// pixels and presents it, so that the cost of a big picture never lengthens the pauses.
class WindowOutput {
  public:
    // A scaled window must keep its size while this lives.
    WindowOutput(SDL_Window* window, int width, int height, const Placement& at);
    WindowOutput(const WindowOutput&) = delete;
    WindowOutput& operator=(const WindowOutput&) = delete;
    ~WindowOutput();

    SDL_Surface* picture() const;
    const Placement& placement() const { return at_; }

    // Marks a rectangle of the picture as changed; hands it over when a refresh is due.
    void changed(const SDL_Rect& rect);
    // Hands over what changed and was not yet handed over.
    void hand_over();
    bool waiting() const { return dirty_.w > 0; }
    void hand_over_if_due();
    // Ends the thread; nothing is presented after.
    void stop();

  private:
    void run();

    SDL_Window* window_;
    bool direct_;
    // Scaled: fetched once by the game's thread; the thread must not recreate it.
    SDL_Surface* screen_ = nullptr;
    Placement at_;
    double period_ms_;
    double next_due_ms_ = 0;
    SDL_Surface* picture_ = nullptr;   // scaled: drawn by the game's thread
    SDL_Surface* handed_ = nullptr;    // shared, under lock_
    SDL_Surface* presented_ = nullptr; // the thread's own copy
    SDL_Rect dirty_{};                 // of picture_, not yet handed over
    SDL_Rect handed_dirty_{};
    bool stop_ = false;
    std::mutex lock_;
    std::condition_variable wake_;
    std::thread thread_;
};

// Whether any window has changes waiting, and handing them over where due; busy pauses
// call these so a long pause still shows what was drawn before it.
bool changes_waiting();
void hand_over_due_changes();
// Hands over every change at once: a pump runs, so the final state must show.
void hand_over_all_changes();

} // namespace platform
