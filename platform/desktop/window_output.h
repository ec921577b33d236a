#pragma once

#include "platform/picture.h"
#include "platform/view_scale.h"

#include <SDL.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace platform {

// Shows a window's logical picture. The window draws into picture(); what changed is handed
// over, at most once per display refresh, to a thread of its own that copies it onto the
// window's surface, scales it up there with sharp pixels and presents it, so that presenting
// never lengthens the game's busy pauses and they cost the same at every scale. Only
// pictures that the game's thread finished go over: it hands them over when it pauses or
// pumps events, never while it draws. The thread reads the picture itself, while the game
// pauses; the game, before it draws again, waits for a copy under way or takes back a part
// that the thread has not begun, to hand it over again with what it draws next. So the
// window keeps no picture beside the one the game draws and the window's surface.
class WindowOutput {
  public:
    // The window must keep its size while this lives, and SDL must not be asked for its
    // surface elsewhere: a new size or surface needs a new output.
    WindowOutput(SDL_Window* window, int width, int height, const Placement& at);
    WindowOutput(const WindowOutput&) = delete;
    WindowOutput& operator=(const WindowOutput&) = delete;
    ~WindowOutput();

    // To draw into: nothing reads it until the next hand over.
    Picture& picture();
    const Placement& placement() const { return at_; }

    // Marks a rectangle of the picture as changed, to be handed over.
    void changed(const SDL_Rect& rect);
    // Hands over what changed and was not yet handed over.
    void hand_over();
    bool waiting() const { return dirty_.w > 0; }
    void hand_over_if_due();
    // Hands over what changed and waits until the thread has presented all of it.
    void wait_presented();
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
    Picture drawn_;                  // drawn by the game's thread, read by the thread under lock_
    SDL_Surface* picture_ = nullptr; // over drawn_'s pixels
    SDL_Rect dirty_{};               // of picture(), not yet handed over
    SDL_Rect handed_{};              // under lock_: handed over, not yet taken by the thread
    bool presenting_ = false;        // under lock_: a part taken, not yet presented
    bool stop_ = false;
    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable presented_;
    std::thread thread_;
};

// Waits until every window shows all that was drawn: its surface may then be read, as tests
// read it.
void wait_until_presented();

} // namespace platform
