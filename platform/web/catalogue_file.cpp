// musl's gettext reads a catalogue through __map_file, which Debian's Emscripten leaves to a
// stub that fails with -1: musl takes that for a mapped file, and the game's first translated
// text read out of bounds. Here the file is read into memory instead; the catalogue stays
// there for the whole game, as a mapped one would.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" const unsigned char* __map_file(const char* path, std::size_t* size) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return nullptr;
    unsigned char* bytes = nullptr;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
        bytes = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(length)));
        if (bytes && std::fread(bytes, 1, length, file) != static_cast<std::size_t>(length)) {
            std::free(bytes);
            bytes = nullptr;
        }
    }
    std::fclose(file);
    if (bytes) *size = static_cast<std::size_t>(length);
    return bytes;
}
