/*
 * Reads a whole message catalogue into a map once, then answers lookups from that map alone. The
 * constructor finds the byte order from the magic number, walks the two string tables side by side
 * through Reader, and checks the header's character set and plural rule. It fills a local map and
 * moves it into the catalogue at the very end, so that a return on the way leaves a catalogue that
 * translates nothing. Texts are copied, so the bytes need not outlive the constructor.
 */
#include "platform/windows/mo_catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

namespace lanzette {

namespace {

constexpr std::uint32_t MAGIC = 0x950412de;
constexpr std::uint32_t MAGIC_SWAPPED = 0xde120495;

struct Reader {
    std::string_view bytes;
    bool big_endian = false;

    // Puts four bytes together from the most significant down: DE 12 04 95 in a little-endian file
    // gives 0x950412de. The position has 64 bits, so that adding to an offset taken from the file
    // cannot wrap round and pass the check.
    std::optional<std::uint32_t> word(std::uint64_t at) const {
        if (at + 4 > bytes.size()) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[at + (big_endian ? i : 3 - i)]);
            value = value << 8 | byte;
        }
        return value;
    }

    // The string that entry index of the table at table describes, without the NUL that must
    // end it.
    std::optional<std::string_view> string(std::uint32_t table, std::uint32_t index) const {
        const std::uint64_t entry = table + std::uint64_t{index} * 8;
        const auto length = word(entry);
        const auto offset = word(entry + 4);
        if (!length || !offset) return std::nullopt;
        // The NUL needs a byte of its own after the text: offset 100 and length 5 need a byte 105,
        // hence >= and not >.
        const std::uint64_t end = std::uint64_t{*offset} + *length;
        if (end >= bytes.size() || bytes[end] != '\0') return std::nullopt;
        return bytes.substr(*offset, *length);
    }
};

// A plural message holds its forms one after another, each ended by a NUL.
std::vector<std::string> forms_of(std::string_view text) {
    std::vector<std::string> forms;
    // Gives at least one form, an empty one for an empty text, so that front() on a message's
    // forms is always allowed.
    for (;;) {
        const std::size_t end = text.find('\0');
        forms.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return forms;
        text.remove_prefix(end + 1);
    }
}

// The value of a field of the catalogue's header ("Plural-Forms: ..."); empty when it has none.
std::string_view header_field(std::string_view header, std::string_view name) {
    for (std::size_t at = 0; at < header.size();) {
        std::size_t end = header.find('\n', at);
        if (end == std::string_view::npos) end = header.size();
        std::string_view line = header.substr(at, end - at);
        if (line.size() > name.size() && line.substr(0, name.size()) == name &&
            line[name.size()] == ':')
            return line.substr(name.size() + 1);
        at = end + 1;
    }
    return {};
}

std::string without_spaces(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\t') kept += c;
    return kept;
}

bool utf8_catalogue(std::string_view header) {
    std::string type = without_spaces(header_field(header, "Content-Type"));
    std::transform(type.begin(), type.end(), type.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "text/plain; charset=UTF-8" arrives here as "text/plain;charset=utf-8". The charset must
    // come last, for all that follows it is compared.
    const std::size_t at = type.find("charset=");
    return at != std::string::npos && type.substr(at + 8) == "utf-8";
}

} // namespace

MoCatalogue::MoCatalogue(std::string_view bytes) {
    Reader reader{bytes};
    const auto magic = reader.word(0);
    if (!magic || (*magic != MAGIC && *magic != MAGIC_SWAPPED)) return;
    reader.big_endian = *magic == MAGIC_SWAPPED;
    const auto revision = reader.word(4);
    const auto count = reader.word(8);
    const auto originals = reader.word(12);
    const auto translations = reader.word(16);
    // Major revisions 0 and 1 share these tables; 1 adds what this reader does not use.
    if (!revision || !count || !originals || !translations || *revision >> 16 > 1) return;

    std::unordered_map<std::string, std::vector<std::string>> messages;
    // The count comes from the file and nothing is reserved by it: a count too large ends at the
    // first entry that lies outside the bytes.
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto original = reader.string(*originals, i);
        const auto translation = reader.string(*translations, i);
        if (!original || !translation) return;
        // A plural message is found by its singular, the text before the first NUL.
        std::string singular(original->substr(0, original->find('\0')));
        // Two messages with the same singular make the whole catalogue refused, rather than one
        // winning over the other.
        if (!messages.emplace(std::move(singular), forms_of(*translation)).second) return;
    }
    const auto header = messages.find("");
    if (header == messages.end() || !utf8_catalogue(header->second.front())) return;

    std::string plural = without_spaces(header_field(header->second.front(), "Plural-Forms"));
    // "nplurals=2; plural=(n != 1);" becomes "nplurals=2;plural=(n!=1)", the first text compared
    // below. Another rule leaves find working and makes find_plural return nullptr.
    if (!plural.empty() && plural.back() == ';') plural.pop_back();
    if (plural == "nplurals=2;plural=(n!=1)" || plural == "nplurals=2;plural=n!=1")
        plural_rule_ = PluralRule::one_and_others;
    // The header is no text of the game, so it is taken out before the map is kept.
    messages.erase(header);
    messages_ = std::move(messages);
}

const char* MoCatalogue::find(std::string_view text) const {
    const auto message = messages_.find(std::string(text));
    if (message == messages_.end() || message->second.front().empty()) return nullptr;
    // The pointer leads into the catalogue's own string and is good only while the catalogue lives
    // unchanged.
    return message->second.front().c_str();
}

const char* MoCatalogue::find_plural(std::string_view singular, unsigned long count) const {
    if (plural_rule_ != PluralRule::one_and_others) return nullptr;
    const auto message = messages_.find(std::string(singular));
    if (message == messages_.end()) return nullptr;
    // Counts 0 and 2 take form 1, count 1 takes form 0; a message with too few forms has no
    // translation for the others.
    const std::size_t form = count == 1 ? 0 : 1;
    if (form >= message->second.size() || message->second[form].empty()) return nullptr;
    return message->second[form].c_str();
}

} // namespace lanzette
