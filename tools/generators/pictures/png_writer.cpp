/*
 * Turns a picture into the bytes of a PNG file in memory. The pixels are laid out as raw rows,
 * wrapped in a zlib stream of uncompressed blocks, and placed as one chunk between the header and
 * the end mark. Two checksums are involved: Adler-32 over the raw rows, inside the zlib stream,
 * and CRC-32 over each chunk.
 */
#include "tools/generators/pictures/png_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace pictures {
namespace {

uint32_t crc32(const uint8_t* data, size_t size) {
    // Built once, on the first call. Entry n is what byte n leaves after eight single-bit steps,
    // so the loop below needs one lookup per byte.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        // Reducing at every byte keeps both sums below 65521, so b fits the upper 16 bits. The
        // single byte 1 gives a = 2 and b = 2, hence 0x00020002.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

void put_chunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    // Marked after the length, since the CRC covers the type and the data but not the length.
    size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc32(out.data() + start, out.size() - start));
}

std::vector<uint8_t> zlib_stored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    // A stored block holds at most 65535 bytes: 1049088 raw bytes (512 by 512 pixels) make 16 full
    // blocks and one of 528. Testing at the end gives empty input its final block too.
    do {
        size_t len = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(len));
        z.push_back(static_cast<uint8_t>(len >> 8));
        // The complement of the length must follow it, also low byte first.
        z.push_back(static_cast<uint8_t>(~len));
        z.push_back(static_cast<uint8_t>(~len >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
        pos += len;
    } while (pos < raw.size());
    put32(z, adler32(raw));
    return z;
}

} // namespace

std::vector<uint8_t> encode_png(const Picture& picture) {
    std::vector<uint8_t> raw;
    for (int y = 0; y < picture.height(); ++y) {
        raw.push_back(0); // filter: none
        for (int x = 0; x < picture.width(); ++x) {
            Rgba c = picture.at(x, y);
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    }
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(picture.width()));
    put32(header, static_cast<uint32_t>(picture.height()));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_stored(raw));
    put_chunk(png, "IEND", {});
    return png;
}

} // namespace pictures
