#pragma once

namespace platform {

// The page's M key runs the handler.
void on_page_mute_key(void (*handler)());

} // namespace platform
