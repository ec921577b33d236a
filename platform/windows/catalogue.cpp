#include "text/catalogue.h"

namespace lanzette {

// Windows has no gettext: the game speaks its own language there, whatever is chosen.
void use_catalogue(const std::string&, const std::string&) {}

const char* translated(const char* text) {
    return text;
}

const char* translated_plural(const char* singular, const char* plural, unsigned long count) {
    return count == 1 ? singular : plural;
}

} // namespace lanzette
