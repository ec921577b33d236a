/*
 * Holds decode_cp932 to what iconv makes of the same bytes: first single bytes, then two-byte
 * characters, then a whole stage file. The Iconv wrapper supplies the expected text, and each test
 * asserts available() before converting anything with it.
 */
#include <gtest/gtest.h>

#include <iconv.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "stage/cp932.h"

namespace lanzette {
namespace {

const std::string REPLACEMENT = "\xEF\xBF\xBD";

// glibc's CP932 converter, as the game read stage files with before it had its own table.
class Iconv {
  public:
    // iconv_open reports failure as a descriptor of -1, which must be neither used nor closed.
    Iconv() : cd_(iconv_open("UTF-8", "CP932")) {}
    ~Iconv() {
        if (available()) iconv_close(cd_);
    }
    // A copy would close the same descriptor a second time.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool available() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The bytes as UTF-8; empty when iconv refuses them or leaves some unconverted.
    std::string convert(const std::string& bytes) const {
        // Null buffers put the converter back in its initial state, so a refused input cannot
        // affect the next one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        std::size_t in_left = bytes.size();
        // A UTF-8 character takes at most four bytes, so four per input byte is always enough; two
        // bytes get room for 12.
        std::string out(bytes.size() * 4 + 4, '\0');
        char* out_at = out.data();
        std::size_t out_left = out.size();
        if (iconv(cd_, &in, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
            in_left != 0)
            return "";
        // Drops the unused tail: with 12 bytes of room and 9 left over, 3 remain.
        out.resize(out.size() - out_left);
        return out;
    }

    // One character's bytes as the game's reader took them: U+FFFD where iconv refused.
    std::string character(const std::string& bytes) const {
        // Empty can stand for refusal because a zero byte still converts to a string of length
        // one.
        const std::string utf8 = convert(bytes);
        return utf8.empty() ? REPLACEMENT : utf8;
    }

  private:
    iconv_t cd_;
};

bool is_lead_byte(int byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool is_trail_byte(int byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// A lead byte on its own is incomplete input to iconv, so U+FFFD is expected for it.
TEST(Cp932, EverySingleByteReadsAsIconvReadsIt) {
    const Iconv iconv;
    ASSERT_TRUE(iconv.available());
    for (int byte = 0; byte < 256; ++byte) {
        const std::string bytes(1, static_cast<char>(byte));
        EXPECT_EQ(decode_cp932(bytes), std::vector<std::string>{iconv.character(bytes)}) << byte;
    }
}

TEST(Cp932, EveryLeadAndTrailBytePairReadsAsIconvReadsIt) {
    const Iconv iconv;
    ASSERT_TRUE(iconv.available());
    int pairs = 0;
    for (int lead = 0; lead < 256; ++lead) {
        for (int trail = 0; trail < 256; ++trail) {
            if (!is_lead_byte(lead) || !is_trail_byte(trail)) continue;
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            EXPECT_EQ(decode_cp932(bytes), std::vector<std::string>{iconv.character(bytes)})
                << lead << ' ' << trail;
            ++pairs;
        }
    }
    // Leads number 31 + 29 = 60 and trails 63 + 125 = 188; the count shows that the filter dropped
    // none of them.
    EXPECT_EQ(pairs, 60 * 188);
}

TEST(Cp932, TheBundledStageFileReadsByteForByteAsIconvReadsIt) {
    std::ifstream file(std::string(LANZETTE_SOURCE_DIR) + "/assets/lumodat.dat", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // A file that failed to open would read as empty and match trivially.
    ASSERT_GT(bytes.size(), 10000u);
    const Iconv iconv;
    ASSERT_TRUE(iconv.available());
    std::vector<std::string> expected;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t size = cp932_character_size(std::string_view(bytes).substr(at));
        expected.push_back(iconv.character(bytes.substr(at, size)));
        at += size;
    }
    const std::vector<std::string> characters = decode_cp932(bytes);
    EXPECT_EQ(characters, expected);
    std::string joined;
    for (const std::string& character : characters)
        joined += character;
    // The expected list above was cut up with cp932_character_size; here iconv finds the character
    // boundaries itself, so a wrong size cannot hide.
    EXPECT_EQ(joined, iconv.convert(bytes));
}

} // namespace
} // namespace lanzette
