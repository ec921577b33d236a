#pragma once

// What the page does for the game: the C side of page.js, reached through
// page_library.js. Only plain C types cross; texts are UTF-8 and end in a zero byte.
//
// Three calls wait for the browser, page_yield, page_message_box and page_end_program: the program
// is built with Asyncify and lists them as asynchronous imports:
//   -sASYNCIFY -sASYNCIFY_IMPORTS=page_yield,page_message_box,page_end_program
//   --js-library page_library.js

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The picture. Pixels are 0xRRGGBB words (the high byte is not read), row after row, width
// to a row. The screen shows the rectangle (left, top, w, h) of the picture at once; the rest
// of the screen keeps what it showed. A picture of another size than the last replaces it
// whole. The page shows the picture on black beside its strip of controls, at the scale at
// which a 640 x 512 picture fits: a whole scale in device pixels on a desktop (or the smaller
// one the player chose), the largest size on a touch screen or where a whole scale would
// leave much of the page empty.
void page_present(const uint32_t* pixels, int width, int height, int left, int top, int w, int h);

// The game window's caption, which the page's tab bears.
void page_set_caption(const char* caption);

// Whether the game's sound is muted, for the page's sign of it.
void page_show_muted(int muted);

// Lets the browser run: it takes input, draws what was presented, runs the sound. With
// rest_ms 0, returns as soon as it has (no clamp of 4 ms): call it about once per display
// frame, not per pump. Otherwise returns after about rest_ms, the browser idle meanwhile if
// it has nothing else to do.
void page_yield(double rest_ms);

// Input. A press comes from one source and its release from the same source.
enum page_event_kind {
    PAGE_PRESS = 1,       // source, at picture pixel (x, y); (-1, -1): a press with no place on
                          // the picture (Space, Enter, or a touch beside the picture)
    PAGE_RELEASE = 2,     // source
    PAGE_RELEASE_ALL = 3, // the page lost focus and will not hear the releases
    PAGE_MUTE_KEY = 4,    // M
};
// Sources: 1, 2, 3 the mouse's left, middle and right buttons (4, 5 its side buttons);
// PAGE_TOUCH the touch screen, held while any finger is down; PAGE_KEY_SPACE and
// PAGE_KEY_ENTER (the keypad's Enter too).
enum page_source {
    PAGE_TOUCH = 0x10,
    PAGE_KEY_SPACE = 0x20,
    PAGE_KEY_ENTER = 0x21,
};
struct page_event {
    int kind;
    int source;
    int x;
    int y;
};
// Takes the oldest event the page has queued into *event; 0 when there is none.
int page_next_event(struct page_event* event);

// Text, drawn by the browser with the page's faces: "Lanzette Gothic" (IPAPGothic cut down
// to the game's characters) and "URW Gothic". Sizes are in CSS pixels, which are the
// desktop's pixels at 96 per inch: points x 4 / 3.
// A line's advance width, rounded to whole pixels.
int page_text_width(const char* family, double size_px, const char* text);
// The face's line height at that size: its ascent rounded up and its descent down.
int page_text_height(const char* family, double size_px);
// The rows of the line's ink above its line height's top (the face's ascent line) and below
// its bottom; 0 where the ink stays inside.
void page_text_ink(const char* family, double size_px, const char* text, int* above, int* below);
// Draws the line into a width x height coverage mask, one byte per pixel (0 clear, 255
// covered), its left edge at x = 0 and the face's ascent line at y = top.
void page_text_mask(const char* family, double size_px, const char* text, uint8_t* mask, int width,
                    int height, int top);

// A modal box with the caption, the text and an OK button, over the halted game; returns
// when the player has closed it. The text also goes to the console.
void page_message_box(const char* caption, const char* text);
// The game has ended: the page says so and offers to start again. Never returns: the program
// sleeps for good (an asynchronous import, as page_yield), so that nothing is thrown through
// the browser's callbacks.
void page_end_program(int status);

// The browser's storage for this site. Copies the setting's value into value (at most size
// bytes with the zero) and returns its length; -1 when it was never saved.
int page_load_setting(const char* name, char* value, int size);
void page_save_setting(const char* name, const char* value);

// The page's language, which the game speaks too: ja or a catalogue's ("en"). It is the one
// that ?lang= in the page's address names ("en", "en-GB"), else the first that the browser's
// languages name. Copies as page_load_setting does and returns the length.
int page_language(char* code, int size);

// The stage file the player chose (file chooser or a drop on the page) before this start of
// the game: its size in bytes, -1 when none was chosen. Of a file larger than 16 MiB the page
// keeps 16 MiB and one byte, enough for the loader to refuse it. The page starts the game
// over for each file chosen, so it never changes during a run.
int page_stage_file_size(void);
// Copies its name (as page_load_setting does) and its bytes (page_stage_file_size of them).
int page_stage_file_name(char* name, int size);
void page_stage_file_bytes(uint8_t* bytes);

#ifdef __cplusplus
}
#endif
