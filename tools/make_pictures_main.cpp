// Draws the game's pictures into the folder given: lanzette-make-pictures DIR
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "tools/drawings.h"
#include "tools/png_writer.h"

// Returns 2 for a wrong argument count, 1 when a picture cannot be made or written, and 0 on
// success.
int main(int argc, char** argv) {
    using namespace pictures;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    // The folder must exist, as nothing here creates it.
    const std::string dir = argv[1];
    try {
        // Files are written one by one, so those finished before a failure stay on disk.
        save_bmp(make_wall(), dir + "/wall.bmp");
        save_bmp(make_star(), dir + "/star.bmp");
        save_bmp(make_splash(), dir + "/splash.bmp");

        Picture title(256, 96);
        draw_knight(title);
        draw_lettering(title);
        save_bmp(title, dir + "/title.bmp");

        Picture icon = make_icon();
        // Saved before the key colour is cleared below: a BMP drops alpha, so cleared corners
        // would come out as plain black.
        save_bmp(icon, dir + "/icon.bmp");
        // The PNG has true transparency where the BMP has the key colour.
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                if (icon.at(x, y) == ICON_KEY) icon.set(x, y, {0, 0, 0, 0});
        std::vector<uint8_t> png = encode_png(icon);
        std::ofstream out(dir + "/icon.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        // Catches a failed open as well as a failed write.
        if (!out) throw std::runtime_error(dir + "/icon.png: cannot write");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lanzette-make-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
