#include "seam/catalogue.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>

namespace lanzette {

namespace {

constexpr const char* DOMAIN = "lanzette";

} // namespace

std::string messages_locale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

void use_catalogue(const std::string& language, const std::string& folder) {
    // Only the messages follow the language: numbers, character classes and the rest
    // stay as the game has always had them. gettext reads LANGUAGE only under a locale
    // other than C; C.UTF-8 is one that every system has, whatever it generated. musl (the
    // browser's C library) reads no LANGUAGE: it takes the language from the name of the
    // messages' locale, and takes any name; glibc refuses a locale it has not generated.
    if (language == "ja") {
        std::setlocale(LC_MESSAGES, "C");
    } else {
        setenv("LANGUAGE", language.c_str(), 1);
        if (!std::setlocale(LC_MESSAGES, language.c_str())) std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    bindtextdomain(DOMAIN, folder.c_str());
    bind_textdomain_codeset(DOMAIN, "UTF-8");
    textdomain(DOMAIN);
}

const char* translated(const char* text) {
    return gettext(text);
}

const char* translated_plural(const char* singular, const char* plural, unsigned long count) {
    return ngettext(singular, plural, count);
}

} // namespace lanzette
