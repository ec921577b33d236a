/*
 * Checks the committed bitmaps and PNG icons for their sizes, for chosen colours and for agreement
 * with the program that generates them. Bitmaps go through load, which brings them to one pixel
 * layout, and are then read with pixel; PNGs are read as plain bytes, since only their headers and
 * their equality matter. The last test runs the built generator into a temporary directory and
 * compares its files byte for byte, so a change to the generator's output and the committed
 * pictures must go together.
 */
#include <SDL.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const std::string PICTURES = LANZETTE_SOURCE_DIR "/assets/pictures/";
const std::string ICONS = LANZETTE_SOURCE_DIR "/packaging/icons/";
// Shared by the header test and the generator test, so a size added here needs both a committed
// icon and one from the generator.
constexpr std::array<int, 6> ICON_SIZES = {16, 32, 48, 64, 128, 256};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Loaded and converted to one known layout, so a pixel reads as 0xRRGGBB.
Surface load(const std::string& name) {
    // The conversion makes a second surface, so the one read from the file is freed on return. If
    // reading or converting fails the result is null, and callers assert on it before touching
    // pixels.
    Surface file(SDL_LoadBMP((PICTURES + name).c_str()), SDL_FreeSurface);
    if (!file) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGB888, 0), SDL_FreeSurface};
}

// Needs a surface in the four-byte layout that load produces, and coordinates inside it. The pitch
// counts bytes, so the row is found on a byte pointer before indexing by whole pixels; the mask
// drops the unused top byte.
uint32_t pixel(const SDL_Surface* s, int x, int y) {
    auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// The wall tile: a raised hollow square, lit from the top left.
const std::array<const char*, 17> WALL = {
    ".................", ".................", "..accccccccccca..", "..eEWWWWWWWWWWe..",
    "..eebdddddddnWe..", "..eem.......dWe..", "..eem.......dWe..", "..eem.......dWe..",
    "..eem.......dWe..", "..eem.......dWe..", "..eem.......dWe..", "..eem.......dWe..",
    "..eeWWWWWWWWWWe..", "..eWWWWWWWWWWWe..", "..KkkkkkkkkkkkK..", ".................",
    "................."};

// Each letter in WALL needs an entry here, because the test looks it up with at(), which throws
// for an unknown one. For example, WALL[3][3] is 'E', so pixel (3, 3) must be 0xECECEC.
const std::map<char, uint32_t> WALL_COLOURS = {{'.', 0x000000}, {'a', 0xA8A8A8}, {'c', 0xC0C0C0},
                                               {'e', 0xE0E0E0}, {'E', 0xECECEC}, {'W', 0xFFFFFF},
                                               {'k', 0x202020}, {'K', 0x1C1C1C}, {'b', 0xB0B0B0},
                                               {'n', 0x9D9D9D}, {'d', 0x616161}, {'m', 0x7F7F7F}};

TEST(Pictures, WallIsExactToThePixel) {
    Surface wall = load("wall.bmp");
    ASSERT_TRUE(wall) << SDL_GetError();
    ASSERT_EQ(wall->w, 17);
    ASSERT_EQ(wall->h, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x)
            EXPECT_EQ(pixel(wall.get(), x, y), WALL_COLOURS.at(WALL[y][x]))
                << "at (" << x << "," << y << ")";
}

TEST(Pictures, EveryPictureHasItsSize) {
    const std::map<std::string, std::pair<int, int>> sizes = {{"wall.bmp", {17, 17}},
                                                              {"star.bmp", {17, 17}},
                                                              {"splash.bmp", {17, 17}},
                                                              {"title.bmp", {256, 96}},
                                                              {"icon.bmp", {32, 32}}};
    for (const auto& [name, size] : sizes) {
        Surface s = load(name);
        ASSERT_TRUE(s) << name << ": " << SDL_GetError();
        EXPECT_EQ(s->w, size.first) << name;
        EXPECT_EQ(s->h, size.second) << name;
    }
}

TEST(Pictures, IconCornersAreTheKeyColour) {
    Surface icon = load("icon.bmp");
    ASSERT_TRUE(icon) << SDL_GetError();
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(pixel(icon.get(), x, y), 0xFF00FFu) << "at (" << x << "," << y << ")";
}

TEST(Pictures, DesktopIconIsA32PixelRgbaPng) {
    std::ifstream in(PICTURES + "icon.png", std::ios::binary);
    std::array<unsigned char, 26> head{};
    ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), head.size()));
    // The signature's first byte is not a letter, so the comparison starts at the second.
    EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
    EXPECT_EQ(std::string(head.begin() + 12, head.begin() + 16), "IHDR");
    EXPECT_EQ(head[19], 32); // width, big-endian
    EXPECT_EQ(head[23], 32); // height
    EXPECT_EQ(head[25], 6);  // colour type: RGBA
}

// A file that cannot be opened gives an empty string rather than an error, so callers check the
// length themselves.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string icon_name(int size) {
    return std::to_string(size) + "x" + std::to_string(size) + ".png";
}

TEST(Pictures, DesktopIconsAreRgbaPngsOfTheirSizes) {
    for (int size : ICON_SIZES) {
        const std::string png = read_file(ICONS + icon_name(size));
        // Stops here for a missing or short file, since the checks below index up to byte 25.
        ASSERT_GE(png.size(), 26u) << size;
        EXPECT_EQ(png.substr(1, 3), "PNG") << size;
        EXPECT_EQ(png.substr(12, 4), "IHDR") << size;
        // All four bytes are joined because 256 is stored as 0, 0, 1, 0 and its last byte alone
        // would read 0. The casts keep bytes from 0x80 up from turning negative where char is
        // signed.
        const auto big_endian = [&](int at) {
            return (static_cast<unsigned char>(png[at]) << 24) |
                   (static_cast<unsigned char>(png[at + 1]) << 16) |
                   (static_cast<unsigned char>(png[at + 2]) << 8) |
                   static_cast<unsigned char>(png[at + 3]);
        };
        EXPECT_EQ(big_endian(16), size) << "width";
        EXPECT_EQ(big_endian(20), size) << "height";
        EXPECT_EQ(png[25], 6) << size << ": colour type RGBA";
    }
    EXPECT_EQ(read_file(ICONS + icon_name(32)), read_file(PICTURES + "icon.png"))
        << "the desktop's 32 x 32 icon is the window's";
}

TEST(Pictures, GeneratorRebuildsEveryCommittedPictureExactly) {
    // mkdtemp replaces the X's in place, so this must be a writable string; afterwards it holds
    // the name of the directory made.
    std::string pattern = (std::filesystem::temp_directory_path() / "lanzette-pictures-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path made(pattern);
    std::filesystem::create_directory(made / "icons");
    const std::string command = "'" LANZETTE_BUILD_DIR "/lanzette-make-pictures' '" +
                                made.string() + "' '" + (made / "icons").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<std::pair<std::string, std::string>> pairs;
    for (const char* name :
         {"wall.bmp", "star.bmp", "splash.bmp", "title.bmp", "icon.bmp", "icon.png"})
        pairs.emplace_back(PICTURES + name, (made / name).string());
    for (int size : ICON_SIZES)
        pairs.emplace_back(ICONS + icon_name(size), (made / "icons" / icon_name(size)).string());
    for (const auto& [committed, regenerated] : pairs) {
        const std::string bytes = read_file(regenerated);
        // Two unreadable files would both read as empty and compare equal, so emptiness is checked
        // apart.
        EXPECT_FALSE(bytes.empty()) << regenerated;
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(bytes == read_file(committed))
            << committed << " differs from the generator's; run the regenerate_pictures target";
    }
    std::filesystem::remove_all(made);
}

} // namespace
