// Any bytes as a message catalogue, read as the game on Windows reads its .mo files: whatever
// it gives for a text is a string that the bytes hold, ended by a NUL where they hold it, the
// header is never a translation, and the same bytes always give the same answers. Each text
// tried is one of the bytes' own NUL-ended strings, so that the fuzzer can reach those found.
#include "fuzz_check.h"
#include "platform/windows/mo_catalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using fuzz::require;
using lanzette::MoCatalogue;

// The most texts tried of one input, to keep each run short.
constexpr int TEXTS_TRIED = 64;

bool held_with_its_end(std::string_view bytes, const char* found) {
    const std::string ended = std::string(found) + '\0';
    return bytes.find(ended) != std::string_view::npos;
}

void require_from_bytes(std::string_view bytes, const char* found, const char* what) {
    require(found == nullptr || held_with_its_end(bytes, found), what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const MoCatalogue catalogue(bytes);
    const MoCatalogue again(bytes);
    require(catalogue.find("") == nullptr, "the header was given as a translation");
    int tried = 0;
    for (std::size_t at = 0; at < bytes.size() && tried < TEXTS_TRIED; ++tried) {
        std::size_t end = bytes.find('\0', at);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view text = bytes.substr(at, end - at);
        at = end + 1;
        const char* found = catalogue.find(text);
        require_from_bytes(bytes, found, "a translation that the bytes do not hold");
        const char* found_again = again.find(text);
        require((found == nullptr) == (found_again == nullptr) &&
                    (found == nullptr || std::string(found) == found_again),
                "the same bytes gave another translation");
        for (unsigned long count : {0ul, 1ul, 2ul}) {
            const char* form = catalogue.find_plural(text, count);
            require_from_bytes(bytes, form, "a plural form that the bytes do not hold");
        }
    }
    return 0;
}
