#pragma once

#include <string>

namespace lanzette {

// The message catalogues, as the front end reads them (gettext on POSIX systems, a reader of
// the same .mo files on Windows).

// The locale that the system's messages follow, as POSIX names it ("en_US.UTF-8", "C");
// empty where the system names none.
std::string messages_locale();

// Gives the texts of language from the catalogues in folder from now on; the game's own
// language, "ja", has none and gives every text as it is.
void use_catalogue(const std::string& language, const std::string& folder);

// text in the language in use; text itself where the catalogue has none.
const char* translated(const char* text);

// The singular or plural text for count in the language in use; singular or plural as the
// game's own language chooses where the catalogue has none.
const char* translated_plural(const char* singular, const char* plural, unsigned long count);

} // namespace lanzette
