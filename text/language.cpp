#include "text/language.h"

#include "seam/catalogue.h"
#include "seam/program.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace lanzette {

namespace {

constexpr const char* DOMAIN = "lanzette";
constexpr const char* SOURCE_LANGUAGE = "ja";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// "en_GB.UTF-8@euro" speaks "en".
std::string language_of(std::string_view locale) {
    return std::string(locale.substr(0, locale.find_first_of("_.@")));
}

bool available(const std::string& language, const std::string& folder) {
    if (language == SOURCE_LANGUAGE) return true;
    if (language.empty()) return false;
    const std::string path = folder + language + "/LC_MESSAGES/" + DOMAIN + ".mo";
    // The game's paths are UTF-8, which Windows does not take a narrow path to be.
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// As gettext does it: the locale of messages comes from the system (LC_ALL, LC_MESSAGES or
// LANG, the first that is set, on POSIX systems); under the C locale nothing is translated;
// otherwise LANGUAGE, when set, is a list of languages to try in order before the locale's own.
std::string environment_language(const std::string& folder) {
    const std::string locale = messages_locale();
    if (locale.empty() || locale == "C" || locale == "POSIX") return SOURCE_LANGUAGE;
    std::string list = environment("LANGUAGE");
    for (std::string_view rest = list; !rest.empty();) {
        std::size_t colon = rest.find(':');
        std::string language = language_of(rest.substr(0, colon));
        if (available(language, folder)) return language;
        rest = colon == std::string_view::npos ? "" : rest.substr(colon + 1);
    }
    if (!list.empty()) return SOURCE_LANGUAGE;
    std::string language = language_of(locale);
    return available(language, folder) ? language : SOURCE_LANGUAGE;
}

} // namespace

std::string catalogue_folder(const std::string& installed_from_program) {
    std::string game = platform::program_folder();
    if (!game.empty() && game.back() != '/') game += '/';
    const std::string beside = game + "locale/";
    if (installed_from_program.empty()) return beside;
    std::error_code error;
    if (std::filesystem::is_directory(beside, error)) return beside;
    std::string installed = game + installed_from_program;
    if (installed.back() != '/') installed += '/';
    return installed;
}

std::string pick_language(const std::string& code, const std::string& folder) {
    if (code.empty()) return environment_language(folder);
    return available(code, folder) ? code : SOURCE_LANGUAGE;
}

void choose_language(const std::string& code, const std::string& folder) {
    use_catalogue(pick_language(code, folder), folder);
}

std::string fill_in(const std::string& text, std::initializer_list<std::string> values) {
    std::string filled;
    std::size_t from = 0;
    for (const std::string& value : values) {
        std::size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        filled += text.substr(from, at - from) + value;
        from = at + 2;
    }
    return filled + text.substr(from);
}

const char* _(const char* text) {
    // A catalogue gives its header for the empty text.
    return *text ? translated(text) : text;
}

const char* _n(const char* singular, const char* plural, unsigned long count) {
    return translated_plural(singular, plural, count);
}

} // namespace lanzette
