#pragma once

#include "platform/view_scale.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// Shows a window's logical picture scaled up with sharp pixels. The window draws into
// picture(); what changed is handed over at most once per display refresh, or at once by
// hand_over(), and a thread of its own scales and presents it, so that the cost of a big
// picture never lengthens the game's busy pauses.
class ScaledOutput {
  public:
    // The window must keep its size while this lives.
    ScaledOutput(SDL_Window* window, int width, int height, const Placement& at);
    ScaledOutput(const ScaledOutput&) = delete;
    ScaledOutput& operator=(const ScaledOutput&) = delete;
    ~ScaledOutput();

    SDL_Surface* picture() const { return picture_; }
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
    // Fetched once by the game's thread; the thread must not recreate it.
    SDL_Surface* screen_;
    Placement at_;
    double period_ms_;
    double next_due_ms_ = 0;
    SDL_Surface* picture_;   // drawn by the game's thread
    SDL_Surface* handed_;    // shared, under lock_
    SDL_Surface* presented_; // the thread's own copy
    SDL_Rect dirty_{};       // of picture_, not yet handed over
    SDL_Rect handed_dirty_{};
    bool stop_ = false;
    std::mutex lock_;
    std::condition_variable wake_;
    std::thread thread_;
};

// Whether any scaled window has changes waiting, and handing them over where due; busy
// pauses call these so a long pause still shows what was drawn before it.
bool scaled_changes_waiting();
void hand_over_due_changes();
// Hands over every change at once: a pump runs, so the final state must show.
void hand_over_all_changes();

} // namespace platform
