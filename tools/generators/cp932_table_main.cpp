// Writes stage/cp932_table.cpp: what glibc's iconv reads each CP932 byte and each lead and
// trail byte pair as, so that the game reads stage files the same on every front end without
// a converter of the system's.
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

namespace {

constexpr char16_t REPLACEMENT = 0xFFFD;

bool is_lead_byte(int byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool is_trail_byte(int byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// The one code point that iconv makes of exactly these bytes; U+FFFD when it converts them
// to nothing; none when it gives more than one code point or one beyond the BMP.
std::optional<char16_t> convert(iconv_t cd, const std::string& bytes) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t in_left = bytes.size();
    char32_t out[4];
    char* out_at = reinterpret_cast<char*>(out);
    std::size_t out_left = sizeof out;
    if (iconv(cd, &in, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0)
        return REPLACEMENT;
    if (sizeof out - out_left != sizeof(char32_t) || out[0] > 0xFFFF) return std::nullopt;
    return static_cast<char16_t>(out[0]);
}

void write_value(std::ostream& out, char16_t value, int& in_row, const char* indent) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X,", static_cast<unsigned>(value));
    out << (in_row == 0 ? indent : " ") << text;
    if (++in_row == 10) {
        out << '\n';
        in_row = 0;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lanzette-cp932-table OUTPUT.cpp\n";
        return 2;
    }
    const iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "lanzette-cp932-table: iconv has no CP932\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by lanzette-cp932-table (tools/generators/cp932_table_main.cpp) from "
           "iconv's CP932;\n"
           "// cmake --build build --target regenerate_cp932_table writes it again.\n"
           "// clang-format off\n"
           "#include \"stage/cp932_table.h\"\n\n"
           "namespace lanzette {\n\n"
           "const char16_t CP932_SINGLE_BYTES[256] = {\n";
    int in_row = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<char16_t> value = convert(cd, std::string(1, static_cast<char>(byte)));
        if (!value) {
            std::cerr << "lanzette-cp932-table: byte " << byte << " is not one BMP character\n";
            return 1;
        }
        write_value(out, *value, in_row, "    ");
    }
    out << (in_row ? "\n" : "")
        << "};\n\nconst char16_t CP932_PAIRS[CP932_LEAD_BYTES][CP932_TRAIL_BYTES] = {\n";
    for (int lead = 0; lead < 256; ++lead) {
        if (!is_lead_byte(lead)) continue;
        out << "    {\n";
        in_row = 0;
        for (int trail = 0; trail < 256; ++trail) {
            if (!is_trail_byte(trail)) continue;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::optional<char16_t> value = convert(cd, pair);
            if (!value) {
                std::cerr << "lanzette-cp932-table: pair " << lead << ' ' << trail
                          << " is not one BMP character\n";
                return 1;
            }
            write_value(out, *value, in_row, "        ");
        }
        out << (in_row ? "\n" : "") << "    },\n";
    }
    out << "};\n\n} // namespace lanzette\n";
    iconv_close(cd);
    return out ? 0 : 1;
}
