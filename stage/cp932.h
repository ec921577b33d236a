#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lanzette {

// Whether the C library can convert CP932. Its one converter is opened on first use and kept.
bool cp932_converter_available();

// The size in bytes of the character that begins the text: two for a lead byte followed by a
// trail byte, whether or not the pair is an assigned code; one otherwise. Zero for no text.
std::size_t cp932_character_size(std::string_view bytes);

// How many characters the text holds, counted without converting them.
std::size_t count_cp932_characters(std::string_view bytes);

// Splits CP932 text into its characters, each given as UTF-8. A character that the C library
// cannot convert is U+FFFD, so that a damaged line keeps its columns.
std::vector<std::string> decode_cp932(std::string_view bytes);

} // namespace lanzette
