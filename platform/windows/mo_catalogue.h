#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lanzette {

// A GNU message catalogue as msgfmt writes it (a .mo file), for Windows, where Debian builds
// no gettext for MinGW. Standard C++ alone, so that it is tested against msgfmt's own output.
// The whole file is checked when read: a file that is not a sound catalogue of UTF-8 texts,
// cut short or pointing outside itself, translates nothing, so that the game shows its own
// texts rather than wrong ones.
class MoCatalogue {
  public:
    // A catalogue that translates nothing.
    MoCatalogue() = default;
    // The catalogue in bytes, the whole of a .mo file in either byte order.
    explicit MoCatalogue(std::string_view bytes);

    // The translation of text; nullptr where the catalogue has none.
    const char* find(std::string_view text) const;
    // The form for count of the plural message whose singular is singular; nullptr where the
    // catalogue has none, or where its plural rule is not one this reader knows.
    const char* find_plural(std::string_view singular, unsigned long count) const;

  private:
    enum class PluralRule { unknown, one_and_others };

    // Each message's translated forms, by its singular text.
    std::unordered_map<std::string, std::vector<std::string>> messages_;
    PluralRule plural_rule_ = PluralRule::unknown;
};

} // namespace lanzette
