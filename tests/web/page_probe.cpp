// A small program on the page's C side, for page_test.py: it shows a picture with lines of
// text, reports each event it takes on the console and marks presses on the picture, puts up
// a box on a right-button press, keeps a mute setting that M switches, and ends on a press
// of the mouse's back button. Each line it writes starts with "probe".
#include "platform/web/page.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 512;
std::vector<uint32_t> picture(WIDTH* HEIGHT);

void fill(int left, int top, int w, int h, uint32_t color) {
    for (int y = top; y < top + h; ++y)
        for (int x = left; x < left + w; ++x)
            picture[y * WIDTH + x] = color;
}

// The line in yellow on the picture, where its box's corner is (left, top); reports its size
// and the first and last rows with ink.
void draw_text(const char* family, double size, const char* text, int left, int top) {
    int w = page_text_width(family, size, text);
    int h = page_text_height(family, size);
    std::vector<uint8_t> mask(w * h);
    page_text_mask(family, size, text, mask.data(), w, h, 0);
    int first = -1;
    int last = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = mask[y * w + x];
            if (a > 127) {
                if (first < 0) first = y;
                last = y;
            }
            picture[(top + y) * WIDTH + left + x] = (a << 16) | (a << 8);
        }
    std::printf("probe text %s|%g|%s|%d|%d|%d|%d\n", family, size, text, w, h, first, last);
}

std::string text_of(int (*copy)(char*, int)) {
    char buffer[256];
    int length = copy(buffer, sizeof buffer);
    return length < 0 ? "(none)" : buffer;
}

std::string setting(const char* name) {
    char value[64];
    return page_load_setting(name, value, sizeof value) < 0 ? "(none)" : value;
}

void report_stage_file() {
    int size = page_stage_file_size();
    if (size < 0) {
        std::printf("probe stage file (none)\n");
        return;
    }
    std::vector<uint8_t> bytes(size);
    page_stage_file_bytes(bytes.data());
    std::printf("probe stage file %s %d bytes, first %d\n", text_of(page_stage_file_name).c_str(),
                size, size ? bytes[0] : -1);
}

// The picture: a checkerboard of single pixels in the top left corner, then red, green and
// blue blocks, and the two faces' lines.
void draw_picture() {
    fill(0, 0, WIDTH, HEIGHT, 0x000040);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture[y * WIDTH + x] = (x + y) % 2 ? 0xFFFFFF : 0x000000;
    fill(100, 0, 40, 40, 0xFF0000);
    fill(140, 0, 40, 40, 0x00FF00);
    fill(180, 0, 40, 40, 0x0000FF);
    draw_text("Lanzette Gothic", 16, "ＳＴＡＧＥ　１　ＣＬＥＡＲ．", 100, 100);
    draw_text("URW Gothic", 30, "Wait a moment...", 100, 200);
    draw_text("Lanzette Gothic", 12, "wait =42", 100, 300);
    draw_text("Lanzette Gothic", 18, "ゲームオーバー", 100, 350);
    page_present(picture.data(), WIDTH, HEIGHT, 0, 0, WIDTH, HEIGHT);
}

constexpr int BACK_BUTTON = 4;

// False once the program has ended.
bool take(const page_event& e) {
    switch (e.kind) {
    case PAGE_PRESS:
        std::printf("probe press %d %d %d\n", e.source, e.x, e.y);
        if (e.x >= 0) {
            fill(e.x / 8 * 8, e.y / 8 * 8, 8, 8, 0x00FFFF);
            page_present(picture.data(), WIDTH, HEIGHT, e.x / 8 * 8, e.y / 8 * 8, 8, 8);
        }
        if (e.source == 3) {
            double start = emscripten_get_now();
            page_message_box("Probe", "A box over the probe.\nIts second line.");
            std::printf("probe box closed after %.0f ms\n", emscripten_get_now() - start);
        }
        if (e.source == BACK_BUTTON) {
            page_end_program(0);
            return false;
        }
        break;
    case PAGE_RELEASE:
        std::printf("probe release %d\n", e.source);
        break;
    case PAGE_RELEASE_ALL:
        std::printf("probe release all\n");
        break;
    case PAGE_MUTE_KEY:
        page_save_setting("mute", setting("mute") == "1" ? "0" : "1");
        std::printf("probe mute %s\n", setting("mute").c_str());
        break;
    default:
        std::printf("probe unknown event %d\n", e.kind);
    }
    return true;
}

} // namespace

int main() {
    EM_ASM(Page.onSoundUnlock(function() { console.log("probe sound unlocked"); }));
    std::printf("probe language %s\n", text_of(page_language).c_str());
    std::printf("probe mute %s\n", setting("mute").c_str());
    report_stage_file();
    draw_picture();
    // Ten yields in a row: what one costs when the page has nothing else to do.
    double start = emscripten_get_now();
    for (int i = 0; i < 10; ++i)
        page_yield(0);
    std::printf("probe yield %.3f ms\n", (emscripten_get_now() - start) / 10);
    std::printf("probe ready\n");
    std::fflush(stdout);
    for (int beat = 0;; ++beat) {
        page_event e;
        while (page_next_event(&e))
            if (!take(e)) return 0;
        if (beat % 50 == 0) std::printf("probe beat %d\n", beat / 50);
        std::fflush(stdout);
        emscripten_sleep(10);
    }
}
