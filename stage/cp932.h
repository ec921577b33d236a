#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lanzette {

// The size in bytes of the character that begins the text: two for a lead byte followed by a
// trail byte, whether or not the pair is an assigned code; one otherwise. Zero for no text.
std::size_t cp932_character_size(std::string_view bytes);

// How many characters the text holds, counted without converting them.
std::size_t count_cp932_characters(std::string_view bytes);

// Splits CP932 text into its characters, each given as UTF-8, as iconv's CP932 reads them
// (stage/cp932_table.cpp). A byte or pair that stands for no character is U+FFFD, so that a
// damaged line keeps its columns.
std::vector<std::string> decode_cp932(std::string_view bytes);

} // namespace lanzette
