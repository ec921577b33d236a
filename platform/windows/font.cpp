/*
 * Turns text into pictures with GDI: a family and point size become a cached font, the text is
 * broken into measured lines, and these are drawn into a memory bitmap whose pixels are copied
 * into a Picture. Measuring and drawing share one device context, so the font selected last
 * decides the widths, and code that measures must select its own first. Fonts stay cached for the
 * run; callers borrow them and must not delete their handles.
 */
#include "seam/font.h"

#include "platform/metrics.h"
#include "platform/windows/dpi.h"
#include "platform/windows/message_box.h"
#include "platform/windows/wide_text.h"
#include "seam/program.h"

#include <windows.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace platform {

// A GDI face at one size.
struct Font {
    HFONT handle = nullptr;
    int height = 0;
};

namespace {

// The faces that the game ships in its fonts folder, for this process alone: Windows need
// not have them, and Wine has no Japanese face of its own.
void load_game_faces() {
    // The initialiser runs on the first call alone, so a search that finds nothing is not repeated
    // either.
    static const bool loaded = [] {
        const std::wstring folder = wide(program_folder() + "fonts/");
        WIN32_FIND_DATAW found{};
        HANDLE search = FindFirstFileW((folder + L"*.?tf").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return false;
        do {
            AddFontResourceExW((folder + found.cFileName).c_str(), FR_PRIVATE, nullptr);
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return true;
    }();
    (void)loaded;
}

// The face shipped for a family that Windows may lack, as the desktop finds it.
std::wstring face_name(const std::string& family) {
    if (family == "Century Gothic") return L"URW Gothic";
    return wide(family);
}

// A device context to measure and draw text in, kept for the run.
HDC text_dc() {
    static HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

HFONT make_font(const std::string& family, int pixels) {
    LOGFONTW wanted{};
    // Negative asks for the height of the characters themselves; a positive value would mean the
    // whole cell, with its internal leading.
    wanted.lfHeight = -pixels;
    wanted.lfWeight = FW_NORMAL;
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfQuality = ANTIALIASED_QUALITY;
    // Cut to leave room for the terminating null, which the zeroed structure already holds.
    const std::wstring face = face_name(family).substr(0, LF_FACESIZE - 1);
    face.copy(wanted.lfFaceName, face.size());
    return CreateFontIndirectW(&wanted);
}

// Measures with whatever font is selected in text_dc(), so the caller selects it beforehand.
int width_of(const std::wstring& line) {
    SIZE size{};
    GetTextExtentPoint32W(text_dc(), line.c_str(), static_cast<int>(line.size()), &size);
    return size.cx;
}

// Lines no wider than wrap_width: broken after the last space that fits, or between
// characters where no space does.
std::vector<std::wstring> lines_of(const Font& font, const std::wstring& text, int wrap_width) {
    SelectObject(text_dc(), font.handle);
    std::vector<std::wstring> lines;
    std::wstring::size_type start = 0;
    for (;;) {
        const auto end = text.find(L'\n', start);
        std::wstring rest = text.substr(start, end == std::wstring::npos ? end : end - start);
        // A wrap_width of 0 or less turns wrapping off, leaving only the text's own line breaks.
        while (wrap_width > 0 && rest.size() > 1 && width_of(rest) > wrap_width) {
            // Starts at 1 so that each pass takes at least one character, even one wider than
            // wrap_width; otherwise the loop would not end.
            std::size_t fits = 1;
            while (fits < rest.size() && width_of(rest.substr(0, fits + 1)) <= wrap_width)
                ++fits;
            // The search includes the first character that no longer fits. For "ab cd" with room
            // for two characters, fits is 2 and the space at 2 is found, giving "ab" and then "cd"
            // with the space dropped.
            const auto space = rest.find_last_of(L' ', fits);
            const std::size_t cut = space != std::wstring::npos && space > 0 ? space : fits;
            lines.push_back(rest.substr(0, cut));
            rest = rest.substr(cut < rest.size() && rest[cut] == L' ' ? cut + 1 : cut);
        }
        // Reached for empty text too, so there is at least one line, and a final line break adds
        // an empty one.
        lines.push_back(rest);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }
    return lines;
}

} // namespace

const Font* font(const std::string& family, double points) {
    static std::map<std::pair<std::string, int>, Font> fonts;
    load_game_faces();
    const double dpi = 1440.0 / TWIPS_PER_PIXEL;
    // At least 1, since a height of 0 would make GDI pick a default size.
    const int pixels = std::max(1, static_cast<int>(std::lround(points * dpi / 72.0)));
    const auto key = std::make_pair(family, pixels);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second.handle ? &it->second : nullptr;
    Font made{make_font(family, pixels)};
    if (made.handle) {
        SelectObject(text_dc(), made.handle);
        TEXTMETRICW metrics{};
        GetTextMetricsW(text_dc(), &metrics);
        made.height = metrics.tmHeight;
    }
    // Failures are kept as well, with a null handle, so they are not tried again. Pointers into
    // the map stay valid as it grows.
    const Font& kept = fonts[key] = made;
    return kept.handle ? &kept : nullptr;
}

int font_height(const Font& font) {
    return font.height;
}

int text_width(const Font& font, const std::string& text) {
    SelectObject(text_dc(), font.handle);
    return width_of(wide(text));
}

Picture render_text(const Font& font, const std::string& text, Color fore, Color back,
                    int wrap_width, Align align) {
    const std::vector<std::wstring> lines = lines_of(font, wide(text), wrap_width);
    int width = 0;
    for (const std::wstring& line : lines)
        width = std::max(width, width_of(line));
    const int height = font.height * static_cast<int>(lines.size());
    // Empty text has no width and gives an empty picture.
    if (width <= 0 || height <= 0) return {};

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, the order in which the pixels are copied
    // below.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(text_dc(), &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!canvas) return {};
    HDC dc = text_dc();
    HGDIOBJ before = SelectObject(dc, canvas);
    SelectObject(dc, font.handle);
    const RECT all{0, 0, width, height};
    HBRUSH ground = CreateSolidBrush(RGB(red_of(back), green_of(back), blue_of(back)));
    FillRect(dc, &all, ground);
    DeleteObject(ground);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(red_of(fore), green_of(fore), blue_of(fore)));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // In a picture 100 wide, a centred line of 60 starts at 20.
        const int x = align == Align::center ? (width - width_of(lines[i])) / 2 : 0;
        TextOutW(dc, x, font.height * static_cast<int>(i), lines[i].c_str(),
                 static_cast<int>(lines[i].size()));
    }
    // GDI may batch its drawing; it must be finished before the bits are read directly.
    GdiFlush();
    Picture picture(width, height);
    const auto* pixels = static_cast<const Color*>(bits);
    // Rows of 32-bit pixels need no padding, so one index runs through them all. The mask clears
    // the unused top byte.
    for (int i = 0; i < width * height; ++i)
        picture.data()[i] = pixels[i] & 0xFFFFFF;
    // The bitmap must leave the shared context before it can be deleted.
    SelectObject(dc, before);
    DeleteObject(canvas);
    return picture;
}

// Scales the point size, as font() works at one fixed DPI: at 144 the text is 144 / 96 = 1.5 times
// as large.
HFONT default_face(UINT dpi) {
    const Font* face =
        font(DEFAULT_FONT_FAMILY, DEFAULT_FONT_POINTS * static_cast<double>(dpi) / STANDARD_DPI);
    return face ? face->handle : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

bool font_covers(const std::string& family, const std::string& text) {
    const Font* face = font(family, DEFAULT_FONT_POINTS);
    if (!face) return false;
    const std::wstring characters = wide(text);
    std::vector<WORD> glyphs(characters.size());
    SelectObject(text_dc(), face->handle);
    if (GetGlyphIndicesW(text_dc(), characters.c_str(), static_cast<int>(characters.size()),
                         glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return false;
    // GGI_MARK_NONEXISTING_GLYPHS writes 0xFFFF for a character that the face lacks; one such is
    // enough to fail.
    for (WORD g : glyphs)
        if (g == 0xFFFF) return false;
    return true;
}

} // namespace platform
