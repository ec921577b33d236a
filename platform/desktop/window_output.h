#pragma once

#include "platform/picture.h"
#include "platform/view_scale.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// Shows a window's logical picture. The window draws into picture(); what changed is handed
// over, at most once per display refresh, to a thread of its own that scales it up with sharp
// pixels and presents it, so that presenting never lengthens the game's busy pauses and they
// cost the same at every scale. Only pictures that the game's thread finished go over: it
// hands them over when it pauses or pumps events, never while it draws.
class WindowOutput {
  public:
    // The window must keep its size while this lives, and SDL must not be asked for its
    // surface elsewhere: a new size or surface needs a new output.
    WindowOutput(SDL_Window* window, int width, int height, const Placement& at);
    WindowOutput(const WindowOutput&) = delete;
    WindowOutput& operator=(const WindowOutput&) = delete;
    ~WindowOutput();

    Picture& picture() { return drawn_; }
    const Placement& placement() const { return at_; }

    // Marks a rectangle of the picture as changed, to be handed over.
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
    // Fetched once by the game's thread; the thread must not recreate it.
    SDL_Surface* screen_ = nullptr;
    Placement at_;
    double period_ms_;
    double next_due_ms_ = 0;
    Picture drawn_;                    // drawn by the game's thread
    SDL_Surface* picture_ = nullptr;   // over drawn_'s pixels
    SDL_Surface* handed_ = nullptr;    // shared, under lock_
    SDL_Surface* presented_ = nullptr; // the thread's own copy
    SDL_Rect dirty_{};                 // of picture(), not yet handed over
    SDL_Rect handed_dirty_{};
    bool stop_ = false;
    std::mutex lock_;
    std::condition_variable wake_;
    std::thread thread_;
};

} // namespace platform
