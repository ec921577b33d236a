/*
 * Loads a bitmap file through Windows and has GDI turn it, whatever its colour depth, into the
 * 32-bit rows that a Picture keeps. A file that cannot be loaded or read whole gives no picture.
 */
#include "seam/picture_file.h"

#include "platform/windows/wide_text.h"

#include <windows.h>

namespace platform {

std::optional<Picture> read_picture(const std::string& path) {
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, wide(path).c_str(), IMAGE_BITMAP, 0,
                                                     0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) return std::nullopt;
    BITMAP shape{};
    GetObjectW(bitmap, sizeof shape, &shape);
    std::optional<Picture> picture;
    if (shape.bmWidth > 0 && shape.bmHeight > 0) {
        picture.emplace(shape.bmWidth, shape.bmHeight);
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = shape.bmWidth;
        format.bmiHeader.biHeight = -shape.bmHeight; // top row first, as a Picture keeps it
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        const int rows = GetDIBits(screen, bitmap, 0, static_cast<UINT>(shape.bmHeight),
                                   picture->data(), &format, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
        // Fewer rows than asked for would leave part of the picture unfilled, so it is given up
        // whole.
        if (rows != shape.bmHeight) picture.reset();
    }
    DeleteObject(bitmap);
    // GDI gives no meaning to the top byte of such pixels. It is cleared so that whole values can
    // be compared, as icon_of does with magenta: 0xFFFF00FF becomes 0xFF00FF.
    if (picture)
        for (int y = 0; y < picture->height(); ++y)
            for (Color* p = picture->row(y); p != picture->row(y) + picture->width(); ++p)
                *p &= 0xFFFFFF;
    return picture;
}

} // namespace platform
