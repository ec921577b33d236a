// The Windows front end's reader of message catalogues, on the files that msgfmt writes, held
// against gettext itself (glibc's) reading the same files.
#include "platform/windows/mo_catalogue.h"

#include "program_run.h"

#include <gtest/gtest.h>
#include <libintl.h>
#include <stdlib.h>

#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

using lanzette::MoCatalogue;
namespace fs = std::filesystem;

namespace {

struct Message {
    std::string id;
    std::string plural_id;          // empty for a message without plural forms
    std::vector<std::string> forms; // msgstr, or msgstr[0], msgstr[1]...
};

// Binary, so that no byte of a catalogue is changed. A file that cannot be opened gives an empty
// string.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The text of a PO line's quoted string, its escapes undone.
std::string unquoted(const std::string& line) {
    // The outermost quotes bound the text: a keyword in front is skipped, and escaped quotes
    // inside stay in. The line must hold two quotes.
    const std::size_t first = line.find('"');
    const std::size_t last = line.rfind('"');
    std::string text;
    for (std::size_t i = first + 1; i < last; ++i) {
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        const char escaped = line[++i];
        const std::map<char, char> escapes = {{'n', '\n'}, {'t', '\t'}, {'"', '"'}, {'\\', '\\'}};
        // An unknown escape fails the test but does not stop it; a '?' stands in for the
        // character.
        EXPECT_TRUE(escapes.count(escaped)) << "an escape this test does not know: " << line;
        text += escapes.count(escaped) ? escapes.at(escaped) : '?';
    }
    return text;
}

// The translated messages of a PO file as msgfmt keeps them: neither fuzzy nor untranslated,
// nor the header.
std::vector<Message> po_messages(const fs::path& path) {
    std::vector<Message> messages;
    std::ifstream in(path);
    Message message;
    // Points at the string that following quoted lines extend, since a PO text may run over
    // several lines. A quoted line must therefore come after a keyword line.
    std::string* field = nullptr;
    bool fuzzy = false;
    // Closes the message collected so far. The header drops out because its id is empty, and a
    // plural message with even one empty form counts as untranslated. Clearing the message
    // destroys the strings field may point into, so field is cleared with it.
    auto finish = [&] {
        bool translated = !message.forms.empty();
        for (const std::string& form : message.forms)
            translated = translated && !form.empty();
        if (!message.id.empty() && translated && !fuzzy) messages.push_back(message);
        message = {};
        fuzzy = false;
        field = nullptr;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) fuzzy = true;
        // The space matters: without it "msgid_plural" would match here too. "msgstr" below has
        // none, so that "msgstr[0]" matches as well.
        if (line.rfind("msgid ", 0) == 0) {
            field = &message.id;
        } else if (line.rfind("msgid_plural ", 0) == 0) {
            field = &message.plural_id;
        } else if (line.rfind("msgstr", 0) == 0) {
            message.forms.emplace_back();
            // Taken after the new form is added, since growing the vector can move the earlier
            // ones.
            field = &message.forms.back();
        } else if (line.empty()) {
            finish();
            // Comments, flags and obsolete "#~" entries all start with another character and add
            // no text.
            continue;
        } else if (line[0] != '"') {
            continue;
        }
        *field += unquoted(line);
    }
    // The last message may end with the file instead of a blank line.
    finish();
    return messages;
}

// A folder of the test's own, emptied.
fs::path work_folder(const std::string& name) {
    // Removed first, so that a catalogue from an earlier run cannot pass for one that msgfmt
    // failed to write now.
    const fs::path folder = fs::path(LANZETTE_BUILD_DIR) / "tests" / "mo_catalogue" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The catalogue that msgfmt makes of po in the given byte order, as gettext finds it in
// folder/en/LC_MESSAGES/domain.mo; checked as the build checks its own, unless checked is false.
fs::path compile(const fs::path& po, const fs::path& folder, const std::string& domain,
                 const std::string& endianness = "little", bool checked = true) {
    const fs::path mo = folder / "en" / "LC_MESSAGES" / (domain + ".mo");
    fs::create_directories(mo.parent_path());
    // The paths are quoted for the shell, as the build folder's name may contain spaces.
    const ProgramRun run = run_command(std::string(LANZETTE_MSGFMT) + (checked ? " --check" : "") +
                                       " --endianness=" + endianness + " -o '" + mo.string() +
                                       "' '" + po.string() + "'");
    EXPECT_EQ(run.status, 0) << "msgfmt refused " << po;
    return mo;
}

// gettext as the desktop sets it up: the messages in English, whatever the locale.
class Gettext {
  public:
    Gettext(const std::string& domain, const fs::path& folder) : domain_(domain) {
        // In the plain "C" locale gettext ignores LANGUAGE and translates nothing, so the message
        // locale has to be another one.
        setlocale(LC_MESSAGES, "C.UTF-8");
        setenv("LANGUAGE", "en", 1);
        bindtextdomain(domain_.c_str(), folder.c_str());
        // Without this gettext would convert its texts to the character set of the current locale,
        // and they would no longer match the catalogue's bytes.
        bind_textdomain_codeset(domain_.c_str(), "UTF-8");
    }
    ~Gettext() {
        unsetenv("LANGUAGE");
        setlocale(LC_MESSAGES, "C");
    }
    // For a message it cannot translate gettext returns the id itself, where MoCatalogue returns
    // null; tests with untranslated messages have to allow for that.
    std::string text(const std::string& id) const { return dgettext(domain_.c_str(), id.c_str()); }
    std::string plural(const Message& m, unsigned long n) const {
        return dngettext(domain_.c_str(), m.id.c_str(), m.plural_id.c_str(), n);
    }

  private:
    std::string domain_;
};

// Makes a missing text comparable and printable, as a std::string must not be built from a null
// pointer.
std::string or_none(const char* text) {
    return text ? text : "(none)";
}

// Whether the catalogue gives any text of messages, singular or plural.
bool translates_any(const MoCatalogue& catalogue, const std::vector<Message>& messages) {
    // Under the English rule 1 and 2 reach both plural forms.
    for (const Message& m : messages)
        if (catalogue.find(m.id) || catalogue.find_plural(m.id, 1) ||
            catalogue.find_plural(m.id, 2))
            return true;
    return false;
}

const fs::path ENGLISH_PO = fs::path(LANZETTE_SOURCE_DIR) / "po" / "en.po";
const fs::path ENGLISH_MO = fs::path(LANZETTE_BUILD_DIR) / "locale/en/LC_MESSAGES/lanzette.mo";

// Reads four bytes, lowest first: DE 12 04 95 gives 0x950412de. The cast keeps bytes above 0x7F
// from being extended with their sign. All four must lie inside the string.
std::uint32_t word_at(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The reverse of word_at: overwrites four bytes in place and leaves the length alone.
void put_word(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

} // namespace

// Each text is held against two sources: the PO file, and gettext reading a copy of the same
// catalogue. The PO file alone would not show how a count picks a form, and gettext alone would
// not show a text that both readers miss.
TEST(MoCatalogue, GivesEveryTextOfTheBuildsEnglishCatalogueAsGettextDoes) {
    const std::vector<Message> messages = po_messages(ENGLISH_PO);
    // Guards against a PO reader that finds next to nothing, which would let the loop pass without
    // checking much.
    ASSERT_GT(messages.size(), 50u);
    const fs::path folder = work_folder("english");
    fs::create_directories(folder / "en" / "LC_MESSAGES");
    // Copied into the folder layout gettext searches, under a domain name of the test's own.
    fs::copy_file(ENGLISH_MO, folder / "en" / "LC_MESSAGES" / "english_test.mo");
    const Gettext gettext("english_test", folder);
    const MoCatalogue catalogue(file_text(ENGLISH_MO));
    int plurals = 0;
    for (const Message& m : messages) {
        // Looking up a plural message without a count gives its first form, the singular.
        EXPECT_EQ(or_none(catalogue.find(m.id)), m.forms[0]) << m.id;
        EXPECT_EQ(or_none(catalogue.find(m.id)), gettext.text(m.id)) << m.id;
        if (m.plural_id.empty()) continue;
        ++plurals;
        // Numbers ending in 1, such as 21 and 101, must still take the plural in English; the last
        // is the largest 32-bit count.
        for (unsigned long n : {0ul, 1ul, 2ul, 3ul, 11ul, 21ul, 100ul, 101ul, 4294967295ul})
            EXPECT_EQ(or_none(catalogue.find_plural(m.id, n)), gettext.plural(m, n))
                << m.id << " for " << n;
    }
    EXPECT_GT(plurals, 0) << "the catalogue has no plural message to check";
}

TEST(MoCatalogue, ReadsEachByteOrderThatMsgfmtWrites) {
    struct Case {
        std::string id, translation; // no translation: msgfmt leaves the message out
    };
    const std::vector<Case> cases = {
        {"ランツェット", "Lanzette"},
        {"一行目\n二行目", "first line\nsecond line"},
        {"「引用」と \\ と\tタブ", "\"quoted\" and \\ and\ttab"},
        {"ＳＴＡＧＥ", "ＳＴＡＧＥ"},
        {"訳のない文", ""},
        {"Lanzette", "ランツェット"},
    };
    // Writes the four escapes that PO syntax needs for these texts; a raw line break or quote
    // would end the string early.
    auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text)
            out += c == '\n'   ? "\\n"
                   : c == '\t' ? "\\t"
                   : c == '"'  ? "\\\""
                   : c == '\\' ? "\\\\"
                               : std::string(1, c);
        return out + "\"";
    };
    // The entry with the empty id is the header, and the reader takes the character set and the
    // plural rule from it.
    std::string po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                     "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n";
    for (const Case& c : cases)
        po += "msgid " + quoted(c.id) + "\nmsgstr " + quoted(c.translation) + "\n\n";
    const Message plural{"%s 面", "%s 面たち", {"%s stage", "%s stages"}};
    po += "msgid " + quoted(plural.id) + "\nmsgid_plural " + quoted(plural.plural_id) +
          "\nmsgstr[0] " + quoted(plural.forms[0]) + "\nmsgstr[1] " + quoted(plural.forms[1]) +
          "\n";
    const fs::path folder = work_folder("byte_orders");
    write_file(folder / "cases.po", po);

    std::map<std::string, std::string> files;
    for (const std::string order : {"little", "big"}) {
        // Domain and folder both differ between the orders, so gettext cannot answer for the
        // second from the catalogue it loaded for the first.
        const std::string domain = "cases_" + order;
        const fs::path mo = compile(folder / "cases.po", folder / order, domain, order);
        files[order] = file_text(mo);
        const MoCatalogue catalogue(files[order]);
        const Gettext gettext(domain, folder / order);
        for (const Case& c : cases) {
            EXPECT_EQ(or_none(catalogue.find(c.id)),
                      c.translation.empty() ? "(none)" : c.translation)
                << order << ": " << c.id;
            // Follows gettext's way with a missing message: the sentence without a translation
            // comes back as its own id.
            EXPECT_EQ(catalogue.find(c.id) ? c.translation : c.id, gettext.text(c.id)) << order;
        }
        for (unsigned long n : {0ul, 1ul, 2ul, 5ul})
            EXPECT_EQ(or_none(catalogue.find_plural(plural.id, n)), gettext.plural(plural, n))
                << order << " for " << n;
        EXPECT_EQ(or_none(catalogue.find(plural.id)), plural.forms[0]) << order;
        // The catalogue stores a plural message under its singular id; the plural id sits behind
        // that id's null and is no key of its own.
        EXPECT_EQ(catalogue.find(plural.plural_id), nullptr) << "found by its plural: " << order;
    }
    // Shows that both orders were really exercised, and not one of them twice.
    EXPECT_NE(files["little"], files["big"]) << "msgfmt wrote one byte order for both";
}

// The reader has to recognise the rule itself, not just count the forms: "n > 1" also has two, but
// puts 0 with the singular, where "n != 1" puts it with the plural. Messages without plurals must
// go on working under all three headers.
TEST(MoCatalogue, APluralRuleItDoesNotKnowLeavesOnlyThePluralsUntranslated) {
    // The last has no Plural-Forms at all, which only an unchecked msgfmt lets through.
    const std::vector<std::string> headers = {
        "\"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
        "n%100>=20) ? 1 : 2);\\n\"\n",
        "\"Plural-Forms: nplurals=2; plural=(n > 1);\\n\"\n",
        "",
    };
    const fs::path folder = work_folder("plural_rules");
    for (std::size_t i = 0; i < headers.size(); ++i) {
        // Three forms need a third msgstr, or the checked msgfmt would refuse the file.
        const bool three = i == 0;
        const std::string po =
            "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n" + headers[i] +
            "\nmsgid \"槍\"\nmsgstr \"spear\"\n\nmsgid \"%s 本\"\nmsgid_plural \"%s 本たち\"\n"
            "msgstr[0] \"%s spear\"\nmsgstr[1] \"%s spears\"\n" +
            (three ? "msgstr[2] \"%s spearz\"\n" : "");
        const fs::path source = folder / ("rule" + std::to_string(i) + ".po");
        write_file(source, po);
        const fs::path mo =
            compile(source, folder, "rule" + std::to_string(i), "little", !headers[i].empty());
        const MoCatalogue catalogue(file_text(mo));
        EXPECT_EQ(or_none(catalogue.find("槍")), "spear") << headers[i];
        // Null for all counts, even 1 and 5, where the known rule would have picked the same form
        // as "n > 1".
        for (unsigned long n : {0ul, 1ul, 2ul, 5ul})
            EXPECT_EQ(catalogue.find_plural("%s 本", n), nullptr) << headers[i] << " for " << n;
    }
}

// Tries every length from an empty file to one byte short, where just the last text's terminating
// null is gone. Partial answers are not allowed: a single text found in a cut file fails the test.
TEST(MoCatalogue, ACatalogueCutShortAnywhereTranslatesNothing) {
    const std::vector<Message> messages = po_messages(ENGLISH_PO);
    const std::string bytes = file_text(ENGLISH_MO);
    // The whole file must translate something, or the loop would prove nothing.
    ASSERT_TRUE(translates_any(MoCatalogue(bytes), messages));
    for (std::size_t length = 0; length < bytes.size(); ++length)
        ASSERT_FALSE(translates_any(MoCatalogue(bytes.substr(0, length)), messages))
            << "cut at " << length << " of " << bytes.size();
}

TEST(MoCatalogue, ACorruptCatalogueTranslatesNothing) {
    const std::vector<Message> messages = po_messages(ENGLISH_PO);
    const std::string good = file_text(ENGLISH_MO);
    // word_at and put_word work lowest byte first, so the offsets below make sense only for a file
    // in that order.
    ASSERT_EQ(word_at(good, 0), 0x950412deu) << "msgfmt wrote another byte order";
    // The header keeps the number of messages at byte 8 and the offsets of the two tables at 12
    // and 16. A table entry is a length followed by an offset, so originals is where the first
    // id's length lies and originals + 4 its offset.
    const std::size_t originals = word_at(good, 12);
    const std::size_t translations = word_at(good, 16);
    const std::size_t size = good.size();
    struct Patch {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // Several values aim at sums that overflow 32 bits: a table at 0xFFFFFFF8 plus one 8-byte
    // entry comes to exactly 0, which a narrow bounds check would accept. A table at size - 4
    // starts inside the file but has no room for a single entry. The revision's major number is
    // its upper half, so 2u << 16 is major 2.
    const std::vector<Patch> patches = {
        {"the magic number", 0, 0x950412df},
        {"a revision to come", 4, 2u << 16},
        {"more messages than the file holds", 8, 0xFFFFFFFF},
        {"the originals' table at the file's end", 12, static_cast<std::uint32_t>(size - 4)},
        {"the translations' table past 32 bits", 16, 0xFFFFFFF8},
        {"an original longer than the file", originals, 0xFFFFFFFF},
        {"an original outside the file", originals + 4, static_cast<std::uint32_t>(size)},
        {"a translation whose end wraps around", translations, 0xFFFFFFF0},
        {"a translation past 32 bits", translations + 4, 0xFFFFFFFF},
    };
    for (const Patch& patch : patches) {
        // A fresh copy each time, so that a refusal is due to this one patch.
        std::string bytes = good;
        put_word(bytes, patch.at, patch.value);
        EXPECT_FALSE(translates_any(MoCatalogue(bytes), messages)) << patch.what;
    }
    std::string unended = good;
    // The file ends with the null of its last text; overwriting it leaves the length right and the
    // text unended.
    unended.back() = 'x';
    EXPECT_FALSE(translates_any(MoCatalogue(unended), messages)) << "the last text has no end";
    std::string other_charset = good;
    const std::size_t charset = other_charset.find("charset=UTF-8");
    ASSERT_NE(charset, std::string::npos);
    // The new name is as long as the old, 13 characters, so no offset in the file shifts and the
    // character set is the one thing that differs.
    other_charset.replace(charset, 13, "charset=UTF-7");
    EXPECT_FALSE(translates_any(MoCatalogue(other_charset), messages)) << "texts in UTF-7";
}

// The byte E9 is an accented e in ISO-8859-1 but not valid UTF-8 by itself. The reader is expected
// to refuse such a catalogue, not to convert it, so gettext, which does convert, is not asked
// here.
TEST(MoCatalogue, ACatalogueInAnotherCharacterSetTranslatesNothing) {
    const fs::path folder = work_folder("latin1");
    write_file(folder / "latin1.po",
               "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
               "msgid \"Lanzette\"\nmsgstr \"Lanzett\xe9\"\n");
    const MoCatalogue catalogue(file_text(compile(folder / "latin1.po", folder, "latin1")));
    EXPECT_EQ(catalogue.find("Lanzette"), nullptr);
}
