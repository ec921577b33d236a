#pragma once

#include <windows.h>

namespace platform {

// The game's default face at its size, as GDI has it at a DPI: for the system's own
// controls, which draw in a face of the system that may lack Japanese (Wine's has none).
HFONT default_face(UINT dpi);

// Shows the next message box of this thread in the default face, its text and its frame
// grown to hold the text in that face.
void dress_next_message_box();

} // namespace platform
