/*
 * Finds fonts by family name through fontconfig, opens them with SDL_ttf, and measures or draws
 * UTF-8 text with them. font() turns a family and a size into a Font kept for the life of the
 * program, and fonts from the same file share one Face. A face holds one size at a time, so
 * measuring and drawing go through sized(), which sets the caller's size first. font_covers() asks
 * fontconfig alone and opens no face.
 */
#include "seam/font.h"

#include "platform/desktop/picture_surface.h"
#include "platform/metrics.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace platform {

// One font file's face, opened once for all its sizes: a face holds the file's tables, a few
// hundred KiB for a Japanese font, and the game uses one file at several sizes.
struct Face {
    TTF_Font* ttf = nullptr;
    long quarters = 0; // the size set last
};

// A size of a face.
struct Font {
    Face* face = nullptr;
    long quarters = 0;
};

namespace {

// Sizes in quarter points at a quarter of the resolution give the same pixels as whole
// points would, with fractional sizes kept.
unsigned quarter_dpi() {
    // There are 1440 twips to an inch. If a pixel were 15 twips, this would give 24: 9.75 points
    // is then passed as 39, and 39 at 24 dpi is 13 pixels, the same as 9.75 at 96 dpi.
    return static_cast<unsigned>(std::lround(1440.0 / TWIPS_PER_PIXEL / 4));
}

// The face at the font's size.
TTF_Font* sized(const Font& font) {
    Face& face = *font.face;
    // The new size is noted only when SDL_ttf accepted it, so a failed change is tried again at
    // the next call.
    if (face.quarters != font.quarters &&
        TTF_SetFontSizeDPI(face.ttf, static_cast<int>(font.quarters), quarter_dpi(),
                           quarter_dpi()) == 0)
        face.quarters = font.quarters;
    return face.ttf;
}

// fontconfig knows no alias for these and would give a face without the glyphs we need.
std::string substitute(const std::string& family) {
    if (family == "Century Gothic") return "URW Gothic";
    return family;
}

// An empty path means that nothing was found; index picks one face in a file that holds several.
struct FontFile {
    std::string path;
    int index = 0;
    std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> characters{nullptr, FcCharSetDestroy};
};

FontFile match(const std::string& family) {
    FontFile found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return found;
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by them. The match is the nearest font, so a path does not prove that the family itself is
    // installed.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* best = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!best) return found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(best, FC_FILE, 0, &file) == FcResultMatch && file)
        found.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(best, FC_INDEX, 0, &found.index);
    FcCharSet* characters = nullptr;
    // The set belongs to the pattern destroyed below, so the result takes a reference of its own.
    if (FcPatternGetCharSet(best, FC_CHARSET, 0, &characters) == FcResultMatch && characters)
        found.characters.reset(FcCharSetCopy(characters));
    FcPatternDestroy(best);
    return found;
}

} // namespace

// Malformed UTF-8 counts as not covered; empty text is covered as soon as a font with a character
// set is found.
bool font_covers(const std::string& family, const std::string& text) {
    const FontFile file = match(substitute(family));
    if (file.path.empty() || !file.characters) return false;
    const auto* bytes = reinterpret_cast<const FcChar8*>(text.data());
    int left = static_cast<int>(text.size());
    while (left > 0) {
        FcChar32 character = 0;
        const int used = FcUtf8ToUcs4(bytes, &character, left);
        if (used <= 0 || !FcCharSetHasChar(file.characters.get(), character)) return false;
        bytes += used;
        left -= used;
    }
    return true;
}

const Font* font(const std::string& family, double points) {
    static std::map<std::pair<std::string, long>, Font> fonts;
    static std::map<std::pair<std::string, int>, Face> faces;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    long quarters = std::lround(points * 4);
    // Sizes round to the nearest quarter: 9.8 points gives 39, which is 9.75. Zero and negative
    // sizes become a quarter point.
    if (quarters < 1) quarters = 1;
    auto key = std::make_pair(family, quarters);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second.face ? &it->second : nullptr;
    // The entry is made before the search, so a family that fails keeps a null face and later
    // calls return null without searching again. Map entries never move, which keeps the returned
    // pointers valid as the maps grow.
    Font& made = fonts[key];
    FontFile file = match(substitute(family));
    if (file.path.empty()) return nullptr;
    // Keyed by file, not family: two families that resolve to the same file share the face.
    Face& face = faces[std::make_pair(file.path, file.index)];
    if (!face.ttf) {
        face.ttf = TTF_OpenFontIndexDPI(file.path.c_str(), static_cast<int>(quarters), file.index,
                                        quarter_dpi(), quarter_dpi());
        face.quarters = quarters;
    }
    if (!face.ttf) return nullptr;
    made = Font{&face, quarters};
    return &made;
}

int font_height(const Font& font) {
    return TTF_FontHeight(sized(font));
}

int text_width(const Font& font, const std::string& text) {
    int w = 0;
    TTF_SizeUTF8(sized(font), text.c_str(), &w, nullptr);
    return w;
}

Picture render_text(const Font& font, const std::string& text, Color fore, Color back,
                    int wrap_width, Align align) {
    SDL_Color color{red_of(fore), green_of(fore), blue_of(fore), 255};
    TTF_Font* ttf = sized(font);
    SurfacePtr rendered;
    if (wrap_width > 0) {
        // The alignment is kept in the shared face, so it is set anew for each wrapped text.
        TTF_SetFontWrappedAlign(ttf, align == Align::center ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_LEFT);
        rendered.reset(TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), color,
                                                      static_cast<Uint32>(wrap_width)));
    } else {
        rendered.reset(TTF_RenderUTF8_Blended(ttf, text.c_str(), color));
    }
    if (!rendered) return {};
    // The rendered text carries alpha, so its soft edges blend into the back colour during the
    // blit.
    Picture picture(rendered->w, rendered->h, back);
    SurfacePtr ground = surface_of(picture);
    SDL_BlitSurface(rendered.get(), nullptr, ground.get(), nullptr);
    clear_unused_byte(picture);
    return picture;
}

} // namespace platform
