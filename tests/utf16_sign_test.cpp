/*
 * Checks that utf16_sign recognises UTF-16 in both byte orders, with and without a byte-order
 * mark, and finds no sign of it in CP932, UTF-8, empty or binary input. One table pairs the bytes,
 * made by the drawing helpers or read from the shipped stage file, with the expected sign.
 */
#include "stage/utf16_sign.h"

#include <gtest/gtest.h>

#include <string>

#include "stage/stage_file.h"
#include "stage_pictures.h"

namespace lanzette {
namespace {

const std::string SHIPPED = std::string(LANZETTE_SOURCE_DIR) + "/assets/lumodat.dat";

// A line of 40 walls and its line end: the fewest zero bytes that a stage line in UTF-16
// holds.
std::vector<std::string> all_walls() {
    // A wall is U+25A1, which has no zero byte, so only CR and LF bring one each: 2 zero bytes in
    // a line of (40 + 2) * 2 = 84.
    return std::vector<std::string>(LINES_PER_BLOCK, std::string(BOARD_COLUMNS, '#'));
}

TEST(Utf16Sign, TellsUtf16FromCp932AndOtherBytes) {
    const platform::FileBytes shipped = read_stage_file(SHIPPED);
    ASSERT_EQ(shipped.fault, platform::FileFault::none);
    struct Case {
        const char* name;
        std::string bytes;
        Utf16Sign sign;
    };
    // The binary case gives its length, 16, because a string made from the bare literal would end
    // at the first zero byte. Its \x7F stands in a literal of its own, or the E after it would be
    // read as another hex digit.
    const Case cases[] = {
        {"little-endian with a mark", utf16_file(walled_block(), Utf16Form::little_endian_marked),
         Utf16Sign::little_endian_mark},
        {"big-endian with a mark", utf16_file(walled_block(), Utf16Form::big_endian_marked),
         Utf16Sign::big_endian_mark},
        {"little-endian", utf16_file(walled_block(), Utf16Form::little_endian),
         Utf16Sign::zero_bytes},
        {"big-endian", utf16_file(walled_block(), Utf16Form::big_endian), Utf16Sign::zero_bytes},
        {"little-endian, all walls", utf16_file(all_walls(), Utf16Form::little_endian),
         Utf16Sign::zero_bytes},
        {"big-endian, one line", utf16_file({"#S*"}, Utf16Form::big_endian), Utf16Sign::zero_bytes},
        {"the shipped stages in CP932", shipped.bytes, Utf16Sign::none},
        {"CP932, all walls", cp932_file(all_walls()), Utf16Sign::none},
        {"CP932 with a stray zero byte", cp932_file(walled_block()) + '\0', Utf16Sign::none},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8_file(walled_block()), Utf16Sign::none},
        {"UTF-8", utf8_file(walled_block()), Utf16Sign::none},
        {"empty", "", Utf16Sign::none},
        // Zero bytes in pairs are no text: a binary file, not UTF-16.
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0",
                     16) +
             std::string(64, 'x'),
         Utf16Sign::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf16_sign(c.bytes), c.sign) << c.name;
}

} // namespace
} // namespace lanzette
