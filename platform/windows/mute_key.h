#pragma once

namespace platform {

// Who hears M, the key that switches the mute. Apart from key_input.h, which brings in the
// system's headers and their macros.
void on_mute_key(void (*handler)());

} // namespace platform
