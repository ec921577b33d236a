#pragma once

#include <string>
#include <string_view>
#include <vector>

// Stage lines drawn in ASCII for tests, turned into the CP932 bytes of the stage file:
// '#' is "□", 'S' is "Ｓ", '*' is "☆", '.' a full-width space; any other byte stands for itself.
inline std::string cp932_line(std::string_view picture) {
    std::string bytes;
    for (const char c : picture) {
        switch (c) {
        case '#':
            bytes += "\x81\xA0";
            break;
        case 'S':
            bytes += "\x82\x72";
            break;
        case '*':
            bytes += "\x81\x99";
            break;
        case '.':
            bytes += "\x81\x40";
            break;
        default:
            bytes += c;
        }
    }
    return bytes;
}

// The lines of a file, each ended by line_end.
inline std::string cp932_file(const std::vector<std::string>& pictures,
                              std::string_view line_end = "\r\n") {
    std::string bytes;
    for (const std::string& picture : pictures)
        bytes += cp932_line(picture) + std::string(line_end);
    return bytes;
}

// The stage drawings with UTF-8 glyphs, as a modern editor saves them.
inline std::string utf8_file(const std::vector<std::string>& pictures) {
    std::string text;
    for (const std::string& picture : pictures) {
        for (const char c : picture) {
            switch (c) {
            case '#':
                text += "□";
                break;
            case 'S':
                text += "Ｓ";
                break;
            case '*':
                text += "☆";
                break;
            default:
                text += c;
            }
        }
        text += "\r\n";
    }
    return text;
}

// The stage drawings in UTF-16 as an editor saves them: '.' is the full-width space, as in
// CP932, and the byte-order mark comes first when asked for.
enum class Utf16Form { little_endian, big_endian, little_endian_marked, big_endian_marked };

inline std::string utf16_file(const std::vector<std::string>& pictures, Utf16Form form) {
    const bool big = form == Utf16Form::big_endian || form == Utf16Form::big_endian_marked;
    std::string bytes;
    const auto add = [&bytes, big](char16_t unit) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += big ? std::string{high, low} : std::string{low, high};
    };
    if (form == Utf16Form::little_endian_marked || form == Utf16Form::big_endian_marked)
        add(u'\uFEFF');
    for (const std::string& picture : pictures) {
        for (const char c : picture) {
            switch (c) {
            case '#':
                add(u'□');
                break;
            case 'S':
                add(u'Ｓ');
                break;
            case '*':
                add(u'☆');
                break;
            case '.':
                add(u'\u3000');
                break;
            default:
                add(static_cast<char16_t>(static_cast<unsigned char>(c)));
            }
        }
        add(u'\r');
        add(u'\n');
    }
    return bytes;
}

// A stage closed by walls: the start at column 3 of row 2 and the couple at column 8 of row 4.
inline std::vector<std::string> walled_stage() {
    std::vector<std::string> rows = {"##########", "#.S......#", "#........#", "#......*.#",
                                     "##########"};
    rows.resize(32);
    return rows;
}

// A block of six walled stages, 192 lines.
inline std::vector<std::string> walled_block() {
    std::vector<std::string> lines;
    for (int stage = 1; stage <= 6; ++stage) {
        const std::vector<std::string> rows = walled_stage();
        lines.insert(lines.end(), rows.begin(), rows.end());
    }
    return lines;
}
