#include "app/game_parts.h"

#include "platform/surface.h"
#include "seam/font.h"
#include "seam/program.h"
#include "text/language.h"
#include "text/message_caption.h"
#include "ui/pictures.h"
#include "ui/wait_window.h"

#include <string>

namespace lanzette {

namespace {

struct NeededFont {
    std::string family;
    const char* sample; // characters the font must have
    const char* package;
};

// The wait window's face may stand in for any font with Latin letters; the game window's
// must have the Japanese texts and the arrows.
const NeededFont NEEDED_FONTS[] = {
    {WAIT_FONT_FAMILY, "Wait a moment...", "fonts-urw-base35"},
    {platform::DEFAULT_FONT_FAMILY, "[ランツェット］槍↑→↓←☆", "fonts-ipafont-gothic"},
};

void refuse(const std::string& text) {
    platform::show_message_box(_(MESSAGE_CAPTION), text);
    platform::end_program(1);
}

} // namespace

void refuse_missing_parts() {
    for (const char* file : PICTURE_FILES)
        if (!platform::picture_readable(picture_path(file)))
            refuse(fill_in(_("画像ファイル %s を読めません。"), {picture_path(file)}));
    for (const NeededFont& font : NEEDED_FONTS)
        if (!platform::font_covers(font.family, font.sample))
            refuse(fill_in(_("フォント「%s」が見つかりません。\nDebian・Ubuntu では %s "
                             "パッケージにあります。"),
                           {font.family, font.package}));
}

} // namespace lanzette
