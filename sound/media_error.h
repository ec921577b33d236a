#pragma once

namespace sound {

// The results of the media devices' commands other than 0, for success.
enum MediaError : int {
    MEDIA_UNKNOWN_COMMAND = 1,
    MEDIA_NOT_OPEN,
    MEDIA_ALIAS_IN_USE,
    MEDIA_NO_AUDIO,
    MEDIA_UNREADABLE_FILE,
    MEDIA_NO_SOUNDFONT,
    MEDIA_PLAY_FAILED,
};

} // namespace sound
