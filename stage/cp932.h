#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lanzette {

// Splits CP932 text into its characters, each given as UTF-8. A byte that begins no valid
// character is a character of its own, U+FFFD, so that a damaged line keeps its columns.
std::vector<std::string> decode_cp932(std::string_view bytes);

} // namespace lanzette
