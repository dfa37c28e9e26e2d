/*
 * Builds the whole PNG in memory, then writes it to disk in one call. EncodePng turns the pixels
 * into rows, wraps the rows in a zlib stream and puts that stream into a single IDAT chunk between
 * IHDR and IEND. Two checksums take part: Adler-32 covers the rows inside the stream, CRC-32 each
 * chunk around it.
 */
#include "packaging/PngFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

namespace packaging {

namespace {

// Passing an earlier result as `crc` carries it on over more bytes, because the inversion on entry
// undoes the one on return.
uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Reducing at each step keeps both sums within 16 bits, as the packed result needs. The
        // single byte 0x01 gives a = 2, b = 2, so 0x00020002.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// A chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
    PutBigEndian(out, uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

// The scan lines: each row starts with filter type 0 (none), then R G B.
std::vector<uint8_t> ScanLines(const platform::Bitmap& picture) {
    std::vector<uint8_t> raw;
    raw.reserve(std::size_t(picture.Height()) * (1 + 3 * std::size_t(picture.Width())));
    for (int32_t y = 0; y < picture.Height(); ++y) {
        raw.push_back(0);
        const uint32_t* row = picture.Row(y);
        for (int32_t x = 0; x < picture.Width(); ++x) {
            raw.push_back(uint8_t(row[x] >> 16));
            raw.push_back(uint8_t(row[x] >> 8));
            raw.push_back(uint8_t(row[x]));
        }
    }
    return raw;
}

// A zlib stream of stored blocks (at most 65535 bytes each).
std::vector<uint8_t> ZlibStored(const std::vector<uint8_t>& raw) {
    // Read as one big-endian number, a zlib header must be a multiple of 31: 0x7801 is 30721 = 31
    // * 991.
    std::vector<uint8_t> out{0x78, 0x01};
    std::size_t at = 0;
    // The test comes last so that empty input still gets its one final block.
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        // Bit 0 marks the final block; the zero bits above it mean "stored". 70000 bytes give a
        // block of 65535 marked 0, then one of 4465 marked 1.
        out.push_back(last ? 1 : 0);
        // Deflate wants the length low byte first, unlike the big-endian PNG fields, followed by
        // its complement as a check.
        out.push_back(uint8_t(n));
        out.push_back(uint8_t(n >> 8));
        out.push_back(uint8_t(~n));
        out.push_back(uint8_t(~n >> 8));
        out.insert(out.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
    } while (at < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

std::vector<uint8_t> EncodePng(const platform::Bitmap& picture) {
    if (picture.Empty()) return {};
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, uint32_t(picture.Width()));
    PutBigEndian(header, uint32_t(picture.Height()));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, filters, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibStored(ScanLines(picture)));
    PutChunk(png, "IEND", {});
    return png;
}

bool WritePng(const platform::Bitmap& picture, const std::string& path) {
    const std::vector<uint8_t> png = EncodePng(picture);
    if (png.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // fclose stands first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return std::fclose(file) == 0 && written;
}

}  // namespace packaging
