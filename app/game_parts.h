#pragma once

namespace lanzette {

// Refuses to start, with a message that names what is missing and where it comes from,
// when a picture of the game or a font for its texts cannot be had. A game without them
// would show an empty board or no text.
void refuse_missing_parts();

} // namespace lanzette
