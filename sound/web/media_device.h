#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "seam/media_device.h"

namespace sound {

// The media device in the browser: the pieces of the sound folder as tools/web_build/web_sound.sh
// renders them, fetched up front and decoded while open or sounding, played through Web Audio
// (web_sound.js). It keeps time on the page's clock, so a piece plays, ends and starts over
// on time also while the page has had no gesture yet to let sound out, or while its sound
// is still decoding. The page's command log (lanzetteSound.commands) is written here, and
// the sound follows the game's mute at each command.
class WebMediaDevice : public MediaDevice {
  public:
    OpenedPiece open(const std::string& path) override;
    void play_wave(const std::string& path, unsigned flags) override;
    // Starts fetching the given pieces, so that no piece waits for them.
    void prepare(std::vector<std::string> pieces) override;
    // Whether every piece's length is known (or it failed): it can then be opened and timed.
    // It cannot wait: the browser goes on with a load only while the page's thread is free.
    bool prepared(std::chrono::milliseconds wait) override;
    void log_command(std::string_view command, int result) override;
};

} // namespace sound
