#include "seam/catalogue.h"

#include "platform/windows/mo_catalogue.h"
#include "platform/windows/wide_text.h"
#include "seam/regular_file.h"

#include <windows.h>

#include <cstdlib>
#include <map>

namespace lanzette {

namespace {

constexpr const char* DOMAIN = "lanzette";
// Far more than a catalogue of the game's few texts holds.
constexpr std::size_t LARGEST_CATALOGUE = 4 << 20;

// Every catalogue read stays, so that a text once given lives as long as the program, as
// gettext's do.
std::map<std::string, MoCatalogue> catalogues;
const MoCatalogue* in_use = nullptr;

} // namespace

void use_catalogue(const std::string& language, const std::string& folder) {
    if (language == "ja") {
        in_use = nullptr;
        return;
    }
    const std::string path = folder + language + "/LC_MESSAGES/" + DOMAIN + ".mo";
    auto found = catalogues.find(path);
    if (found == catalogues.end()) {
        const platform::FileBytes file = platform::read_regular_file(path, LARGEST_CATALOGUE);
        const bool read = file.fault == platform::FileFault::none;
        found = catalogues.emplace(path, read ? MoCatalogue(file.bytes) : MoCatalogue()).first;
    }
    in_use = &found->second;
}

std::string messages_locale() {
    // gettext on Windows reads these as it does elsewhere; a player's Windows sets none.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    // The language that Windows shows its own texts in, as "en-US"; the game's locales are
    // written "en_US".
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (!LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                          LOCALE_NAME_MAX_LENGTH, 0))
        return "";
    std::string locale = platform::narrow(name);
    for (char& c : locale)
        if (c == '-') c = '_';
    return locale;
}

const char* translated(const char* text) {
    const char* found = in_use ? in_use->find(text) : nullptr;
    return found ? found : text;
}

const char* translated_plural(const char* singular, const char* plural, unsigned long count) {
    const char* found = in_use ? in_use->find_plural(singular, count) : nullptr;
    return found ? found : count == 1 ? singular : plural;
}

} // namespace lanzette
