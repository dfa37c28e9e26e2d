/*
 * Reads BMP files and packed DIBs into bitmaps and writes bitmaps out as 24-bit BMP files.
 * DecodeDib looks for a file header, lets ReadInfo check the info header and collect the palette,
 * confirms that the pixel data is long enough, and then converts each pixel with PixelOfRow. The
 * small readers and PixelOfRow check no bounds themselves, so those size checks have to come
 * first. EncodeBmp24 builds its output front to back in one byte vector.
 */
#include "platform/gdi/Dib.h"

#include <cstring>
#include <optional>

namespace platform {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

// BMP fields are little-endian; assembling them byte by byte works on any host and at any
// alignment.
uint32_t Read32(std::span<const uint8_t> b, std::size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Read16(std::span<const uint8_t> b, std::size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

struct DibInfo {
    int32_t width = 0;
    int32_t height = 0;  // positive: rows bottom-up
    uint16_t bits = 0;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::size_t pixelOffset = 0;
};

// The header and palette of the bitmap at `at`, or nothing when they are
// not a form this reader takes.
std::optional<DibInfo> ReadInfo(std::span<const uint8_t> b, std::size_t at, std::size_t fileOffset) {
    DibInfo info;
    if (b.size() < at + kInfoHeaderSize) return std::nullopt;
    const uint32_t headerSize = Read32(b, at);
    // Longer headers are accepted: the fields used here sit at the same offsets, and headerSize
    // tells where the palette starts.
    if (headerSize < kInfoHeaderSize || b.size() < at + headerSize) return std::nullopt;
    info.width = int32_t(Read32(b, at + 4));
    info.height = int32_t(Read32(b, at + 8));
    info.bits = Read16(b, at + 14);
    const uint32_t compression = Read32(b, at + 16);
    const bool bitfields32 = compression == 3 && info.bits == 32;
    if (compression != 0 && !bitfields32) return std::nullopt;
    if (info.bits != 1 && info.bits != 4 && info.bits != 8 && info.bits != 24 && info.bits != 32) return std::nullopt;
    // With a plain 40-byte header, the three 4-byte colour masks follow it and must be stepped
    // over; longer headers hold them inside.
    std::size_t paletteAt = at + headerSize + (bitfields32 && headerSize == kInfoHeaderSize ? 12 : 0);
    if (info.bits <= 8) {
        uint32_t count = Read32(b, at + 32);
        // A count of zero means a full palette, and one too large for the depth is cut to it: 4
        // bits give at most 16 entries.
        if (count == 0 || count > (1u << info.bits)) count = 1u << info.bits;
        if (b.size() < paletteAt + 4 * count) return std::nullopt;
        // Entries are stored blue, green, red and a spare byte, so the little-endian word is
        // already 0x00RRGGBB once the top byte is masked off.
        for (uint32_t i = 0; i < count; ++i) info.palette.push_back(Read32(b, paletteAt + 4 * i) & 0xFFFFFF);
        paletteAt += 4 * count;
    }
    // A file states where its pixels start; a packed DIB, or a file giving 0, has them right after
    // the palette.
    info.pixelOffset = fileOffset != 0 ? fileOffset : paletteAt;
    if (info.width <= 0 || info.height == 0) return std::nullopt;
    return info;
}

uint32_t PixelOfRow(const DibInfo& info, const uint8_t* row, int32_t x) {
    switch (info.bits) {
    case 32: return Read32(std::span<const uint8_t>(row + 4 * x, 4), 0) & 0xFFFFFF;
    case 24: return uint32_t(row[3 * x]) | uint32_t(row[3 * x + 1]) << 8 | uint32_t(row[3 * x + 2]) << 16;
    default: {
        const int perByte = 8 / info.bits;
        const uint8_t byte = row[x / perByte];
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 gives shift 4 and x = 1
        // gives shift 0.
        const int shift = 8 - info.bits * (x % perByte + 1);
        const uint32_t index = (byte >> shift) & ((1u << info.bits) - 1);
        // An index beyond a short palette becomes black instead of reading past its end.
        return index < info.palette.size() ? info.palette[index] : 0;
    }
    }
}

}  // namespace

std::unique_ptr<Bitmap> DecodeDib(std::span<const uint8_t> bytes) {
    const bool file = bytes.size() >= kFileHeaderSize && bytes[0] == 'B' && bytes[1] == 'M';
    const std::size_t at = file ? kFileHeaderSize : 0;
    const std::optional<DibInfo> read = ReadInfo(bytes, at, file ? Read32(bytes, 10) : 0);
    if (!read) return nullptr;
    const DibInfo& info = *read;
    const bool bottomUp = info.height > 0;
    const int32_t height = bottomUp ? info.height : -info.height;
    // Stored rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which round up to 16
    // bytes.
    const std::size_t stride = (std::size_t(info.width) * info.bits + 31) / 32 * 4;
    if (bytes.size() < info.pixelOffset + stride * std::size_t(height)) return nullptr;
    auto bitmap = std::make_unique<Bitmap>(info.width, height);
    for (int32_t y = 0; y < height; ++y) {
        // Bitmap rows run top to bottom, so a positive height reads the last stored row first.
        const int32_t stored = bottomUp ? height - 1 - y : y;
        const uint8_t* row = bytes.data() + info.pixelOffset + stride * std::size_t(stored);
        uint32_t* out = bitmap->Row(y);
        for (int32_t x = 0; x < info.width; ++x) out[x] = PixelOfRow(info, row, x);
    }
    return bitmap;
}

std::vector<uint8_t> EncodeBmp24(const Bitmap& bitmap) {
    const std::size_t stride = (std::size_t(bitmap.Width()) * 3 + 3) / 4 * 4;
    const std::size_t imageSize = stride * std::size_t(bitmap.Height());
    std::vector<uint8_t> out;
    out.reserve(kFileHeaderSize + kInfoHeaderSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    Put32(out, uint32_t(kFileHeaderSize + kInfoHeaderSize + imageSize));
    Put32(out, 0);
    Put32(out, uint32_t(kFileHeaderSize + kInfoHeaderSize));
    Put32(out, uint32_t(kInfoHeaderSize));
    Put32(out, uint32_t(bitmap.Width()));
    Put32(out, uint32_t(bitmap.Height()));
    Put16(out, 1);
    Put16(out, 24);
    // The six remaining header fields are zero, apart from the image size in second place; zero
    // compression means plain pixels.
    for (int i = 0; i < 6; ++i) Put32(out, i == 1 ? uint32_t(imageSize) : 0u);
    // The height was written as positive, so rows must go out bottom first. An empty bitmap yields
    // just the 54 header bytes.
    for (int32_t y = bitmap.Height() - 1; y >= 0; --y) {
        const uint32_t* row = bitmap.Row(y);
        for (int32_t x = 0; x < bitmap.Width(); ++x) {
            out.push_back(uint8_t(row[x]));
            out.push_back(uint8_t(row[x] >> 8));
            out.push_back(uint8_t(row[x] >> 16));
        }
        // Pads the row to the stride: 5 pixels take 15 bytes and get one zero byte.
        out.resize(out.size() + (stride - std::size_t(bitmap.Width()) * 3), 0);
    }
    return out;
}

}  // namespace platform
