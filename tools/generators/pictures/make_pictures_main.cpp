// Draws the game's pictures, and the icons of the desktop and the site, into the folders
// given: lanzette-make-pictures PICTURES_DIR ICONS_DIR
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "tools/generators/pictures/drawings.h"
#include "tools/generators/pictures/png_writer.h"

namespace {

void save_png(const pictures::Picture& picture, const std::string& path) {
    std::vector<uint8_t> png = pictures::encode_png(picture);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) throw std::runtime_error(path + ": cannot write");
}

} // namespace

int main(int argc, char** argv) {
    using namespace pictures;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PICTURES_DIR ICONS_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::string icons = argv[2];
    try {
        save_bmp(make_wall(), dir + "/wall.bmp");
        save_bmp(make_star(), dir + "/star.bmp");
        save_bmp(make_splash(), dir + "/splash.bmp");

        Picture title(256, 96);
        draw_knight(title);
        draw_lettering(title);
        save_bmp(title, dir + "/title.bmp");

        save_bmp(make_icon(), dir + "/icon.bmp");
        save_png(make_clear_icon(), dir + "/icon.png");
        const auto square = [](int size) {
            return std::to_string(size) + "x" + std::to_string(size) + ".png";
        };
        for (int size : {16, 32, 48, 64, 128, 192, 256, 512})
            save_png(make_icon_at(size), icons + "/" + square(size));
        // For the site: a phone's launcher (512) and the home screens of iOS (180), which
        // cut icons to their own shapes.
        for (int size : {180, 512})
            save_png(make_maskable_icon_at(size), icons + "/maskable-" + square(size));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanzette-make-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
