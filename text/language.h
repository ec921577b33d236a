#pragma once

#include <initializer_list>
#include <string>

namespace lanzette {

// The folder of the compiled catalogues: locale/ beside the program (the build folder, the
// zip, the page); failing that, the way installed_from_program from the program's folder
// ("../../share/locale"), where an installed program's lie. The program's main says which.
std::string catalogue_folder(const std::string& installed_from_program = {});

// The language that the texts take: code ("ja", "en") when it is not empty, else the
// environment's, as desktop programs choose theirs; "ja", the game's own, when neither
// names a language that has a catalogue in folder.
std::string pick_language(const std::string& code, const std::string& folder);

// Makes every text that the player reads speak the picked language. Start-up calls it
// once, before any window; code overrides the environment for one run.
void choose_language(const std::string& code, const std::string& folder = catalogue_folder());

// A player's text in the chosen language; the Japanese source text when it has none.
const char* _(const char* text);

// The singular or plural text for count in the chosen language.
const char* _n(const char* singular, const char* plural, unsigned long count);

// text with each "%s" in it replaced by the next of values, in order.
std::string fill_in(const std::string& text, std::initializer_list<std::string> values);

// Marks a text in a table for translation; the table's reader passes it through _.
constexpr const char* N_(const char* text) {
    return text;
}

} // namespace lanzette
