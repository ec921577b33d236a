/*
 * Finds a font file for a family name through fontconfig and draws its text with SDL_ttf into a
 * Picture. font() turns a name and size into a face that is opened once and kept; measuring and
 * drawing work on the Font it returned. font_covers looks only at the character set of the matched
 * file, so it opens no face.
 */
#include "platform/font.h"

#include "platform/desktop/picture_surface.h"
#include "platform/metrics.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace platform {

// SDL_ttf's face at one size.
struct Font {
    // Null when the face could not be opened; font() keeps such an entry but does not hand it out.
    TTF_Font* ttf = nullptr;
};

namespace {

// fontconfig knows no alias for these and would give a face without the glyphs we need.
std::string substitute(const std::string& family) {
    if (family == "Century Gothic") return "URW Gothic";
    return family;
}

// What fontconfig matched: path stays empty on failure, and the character set is held by this
// struct and released with it.
struct FontFile {
    std::string path;
    int index = 0;
    std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> characters{nullptr, FcCharSetDestroy};
};

// fontconfig answers with the nearest font it has when the family is not installed, so a path
// found does not prove that the name matched.
FontFile match(const std::string& family) {
    FontFile found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return found;
    // Both substitutions must come before FcFontMatch, which expects a pattern completed by the
    // configuration and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* best = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!best) return found;
    // The file name and the character set belong to best, so both are copied before best is
    // destroyed.
    FcChar8* file = nullptr;
    if (FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch && file)
        found.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(best, FC_INDEX, 0, &found.index);
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(best, FC_CHARSET, 0, &characters) == FcResultMatch && characters)
        found.characters.reset(FcCharSetCopy(characters));
    FcPatternDestroy(best);
    return found;
}

} // namespace

bool font_covers(const std::string& family, const std::string& text) {
    const FontFile file = match(substitute(family));
    if (file.path.empty() || !file.characters) return false;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 character = 0;
        const int used = FcUtf8ToUcs4(bytes, &character, left);
        // Malformed UTF-8 (used of 0 or less) counts as not covered, which also keeps the loop
        // from standing still.
        if (used <= 0 || !FcCharSetHasChar(file.characters.get(), character)) return false;
        bytes += used;
        left -= used;
    }
    return true;
}

const Font* font(const std::string& family, double points) {
    // Sizes in quarter points at a quarter of the resolution give the same pixels
    // as whole points would, with fractional sizes kept.
    static std::map<std::pair<std::string, long>, Font> fonts;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    // 10.25 points become 41 quarters; sizes that round to 0 or less are raised to 1.
    long quarters = std::lround(points * 4);
    if (quarters < 1) quarters = 1;
    auto key = std::make_pair(family, quarters);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second.ttf ? &it->second : nullptr;
    FontFile file = match(substitute(family));
    // An inch has 1440 twips, so the first division gives pixels per inch and the second takes a
    // quarter of that, to cancel the fourfold size.
    const unsigned dpi = static_cast<unsigned>(std::lround(1440.0 / TWIPS_PER_PIXEL / 4));
    TTF_Font* f = file.path.empty()
                      ? nullptr
                      : TTF_OpenFontIndexDPI(file.path.c_str(), static_cast<int>(quarters),
                                             file.index, dpi, dpi);
    // Failures are stored too, so a missing font is searched for only once. Entries of a std::map
    // do not move, so the returned address stays valid as fonts are added.
    const Font& made = fonts[key] = Font{f};
    return f ? &made : nullptr;
}

int font_height(const Font& font) {
    return TTF_FontHeight(font.ttf);
}

int text_width(const Font& font, const std::string& text) {
    int w = 0;
    TTF_SizeUTF8(font.ttf, text.c_str(), &w, nullptr);
    return w;
}

Picture render_text(const Font& font, const std::string& text, Color fore, Color back,
                    int wrap_width, Align align) {
    SDL_Color color{red_of(fore), green_of(fore), blue_of(fore), 255};
    SurfacePtr rendered;
    if (wrap_width > 0) {
        // The alignment is kept in the shared TTF_Font, so it is set before each wrapped drawing.
        TTF_SetFontWrappedAlign(font.ttf, align == Align::center ? TTF_WRAPPED_ALIGN_CENTER
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
        rendered.reset(TTF_RenderUTF8_Blended_Wrapped(font.ttf, text.c_str(), color,
                                                      static_cast<Uint32>(wrap_width)));
    } else {
        rendered.reset(TTF_RenderUTF8_Blended(font.ttf, text.c_str(), color));
    }
    if (!rendered) return {};
    Picture picture(rendered->w, rendered->h, back);
    SurfacePtr ground = surface_of(picture);
    // The rendered text carries alpha, so this blit blends its edges into the back colour.
    SDL_BlitSurface(rendered.get(), nullptr, ground.get(), nullptr);
    clear_unused_byte(picture);
    return picture;
}

} // namespace platform
