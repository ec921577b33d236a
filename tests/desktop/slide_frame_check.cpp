// Reads the game window back from the X server, frame after frame, while a slide runs, and
// checks that each frame shows a step of it: the outgoing picture with its bottom edge on
// the board's top edge, as they stand in the busy pause after a step. Used by the desktop
// test slide_frames.sh.
//
//   slide_frame_check WINDOW SCALE X Y W H STOP_FILE
//
// It reads the window (a 640 x 512 picture at a whole SCALE) until STOP_FILE exists. The
// last frame is the board once it is up; its box X Y W H (the arrow's cell) is left out of
// every comparison, since the arrow shows there only after the slide. The outgoing picture
// is the last frame before the board starts to come up: the crash effect may change it
// until then.
//
// Prints each frame that is no step, with the rows that fit neither picture at the step
// that fits it best, and a summary; exits 1 when a frame showed no step, or when no frame
// showed the board partly up (no slide was seen), 2 when the window cannot be read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 512;

struct Box {
    int x, y, w, h;
};

// Each row of a frame's logical pixels as two hashes: of all its pixels, and with the
// arrow's box left out.
struct Frame {
    std::vector<std::uint64_t> whole;
    std::vector<std::uint64_t> masked;
};

std::uint64_t hash_row(const std::uint32_t* row, int skip_from, int skip_to) {
    std::uint64_t h = 1469598103934665603ULL;
    for (int x = 0; x < WIDTH; ++x) {
        if (x >= skip_from && x < skip_to) continue;
        h ^= row[x];
        h *= 1099511628211ULL;
    }
    return h;
}

bool read_frame(Display* display, Window window, int scale, const Box& box, Frame& frame) {
    XImage* image =
        XGetImage(display, window, 0, 0, WIDTH * scale, HEIGHT * scale, AllPlanes, ZPixmap);
    if (!image) return false;
    // Read fast enough to see many frames of a slide: the pixels as they lie, 32 bits each.
    if (image->bits_per_pixel != 32) {
        XDestroyImage(image);
        return false;
    }
    std::vector<std::uint32_t> row(WIDTH);
    for (int y = 0; y < HEIGHT; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(
            image->data + static_cast<std::ptrdiff_t>(y) * scale * image->bytes_per_line);
        for (int x = 0; x < WIDTH; ++x)
            row[x] = line[x * scale] & 0xFFFFFF;
        frame.whole.push_back(hash_row(row.data(), 0, 0));
        frame.masked.push_back(hash_row(row.data(), box.x, box.x + box.w));
    }
    XDestroyImage(image);
    return true;
}

// Row y of the frame against row r of the board, the arrow's box left out where it is.
bool board_row(const Frame& frame, int y, const Frame& board, int r, const Box& box) {
    bool in_box = r >= box.y && r < box.y + box.h;
    return in_box ? frame.masked[y] == board.masked[r] : frame.whole[y] == board.whole[r];
}

// Whether row y of the frame differs from step v: the board with its top at row v, the
// outgoing picture above it with its bottom edge there.
bool row_off(const Frame& frame, const Frame& out, const Frame& board, int v, int y,
             const Box& box) {
    return y < v ? frame.whole[y] != out.whole[HEIGHT - v + y]
                 : !board_row(frame, y, board, y - v, box);
}

int rows_off(const Frame& frame, const Frame& out, const Frame& board, int v, const Box& box,
             int enough) {
    int off = 0;
    for (int y = 0; y < HEIGHT && off < enough; ++y)
        if (row_off(frame, out, board, v, y, box)) ++off;
    return off;
}

// The board's top at the step the frame shows, or -1 when it shows none.
int step_shown(const Frame& frame, const Frame& out, const Frame& board, const Box& box) {
    for (int v = HEIGHT; v >= 0; --v)
        if (rows_off(frame, out, board, v, box, 1) == 0) return v;
    return -1;
}

// Says which rows of a frame that shows no step fit neither picture at the nearest step.
void describe(std::size_t i, const Frame& frame, const Frame& out, const Frame& board,
              const Box& box) {
    int nearest = 0;
    int fewest = HEIGHT + 1;
    for (int v = HEIGHT; v >= 0; --v) {
        int off = rows_off(frame, out, board, v, box, fewest);
        if (off < fewest) {
            fewest = off;
            nearest = v;
        }
    }
    std::printf("frame %zu shows no step: nearest is the board at %d, where rows", i, nearest);
    for (int y = 0; y < HEIGHT; ++y) {
        if (!row_off(frame, out, board, nearest, y, box)) continue;
        int from = y;
        while (y + 1 < HEIGHT && row_off(frame, out, board, nearest, y + 1, box))
            ++y;
        std::printf(" %d-%d", from, y);
    }
    std::printf(" fit neither picture\n");
}

int ignore_error(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 8) {
        std::fprintf(stderr, "usage: slide_frame_check WINDOW SCALE X Y W H STOP_FILE\n");
        return 2;
    }
    Window window = std::strtoul(argv[1], nullptr, 0);
    int scale = std::atoi(argv[2]);
    Box box{std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6])};
    std::string stop = argv[7];
    Display* display = XOpenDisplay(nullptr);
    if (!display || scale < 1) return 2;
    // A window that goes away makes the read fail, which ends the run.
    XSetErrorHandler(ignore_error);

    std::vector<Frame> frames;
    do {
        Frame frame;
        if (!read_frame(display, window, scale, box, frame)) {
            std::fprintf(stderr, "cannot read window %s\n", argv[1]);
            return 2;
        }
        // Frames alike in a row add nothing: keep one.
        if (frames.empty() || frame.whole != frames.back().whole)
            frames.push_back(std::move(frame));
        // Leave the server time to serve the game.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (!std::filesystem::exists(stop));
    XCloseDisplay(display);

    const Frame& board = frames.back();
    const Frame* out = &frames.front();
    int slide_frames = 0, wrong = 0;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        int v = step_shown(frames[i], *out, board, box);
        if (v > 0 && v < HEIGHT) ++slide_frames;
        if (v >= 0) continue;
        if (slide_frames == 0) {
            out = &frames[i];
            continue;
        }
        ++wrong;
        describe(i, frames[i], *out, board, box);
    }
    std::printf("%zu different frames, %d with the board partly up, %d that show no step\n",
                frames.size(), slide_frames, wrong);
    return wrong > 0 || slide_frames == 0 ? 1 : 0;
}
