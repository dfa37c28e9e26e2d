/*
 * Reads the size of one bitmap font in a Windows font file through FreeType, and picks the best of
 * such sizes for a logical height. ReadBitmapSize yields nothing unless character set and vertical
 * resolution match exactly.
 */
#include "platform/text/BitmapFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include "platform/text/FreeType.h"

namespace platform {

namespace {

// The character height a logical height of 0 stands for, as for outline
// fonts.
constexpr int32_t kDefaultCharHeight = 12;

}  // namespace

std::optional<BitmapSize> ReadBitmapSize(const std::string& path, int index, uint8_t charSet, int dpi) {
    if (FreeTypeLibrary() == nullptr || index < 0) return std::nullopt;
    FT_Face face = nullptr;
    if (FT_New_Face(FreeTypeLibrary(), path.c_str(), index, &face) != 0) return std::nullopt;
    std::optional<BitmapSize> size;
    FT_WinFNT_HeaderRec header{};
    if (FT_Get_WinFNT_Header(face, &header) == 0 && header.charset == charSet && header.vertical_resolution == dpi &&
        header.pixel_height > header.internal_leading)
        size = BitmapSize{path, index, header.pixel_height, header.internal_leading};
    FT_Done_Face(face);
    return size;
}

const BitmapSize* PickBitmapSize(const std::vector<BitmapSize>& sizes, int32_t height) {
    // Positive heights are compared with the cell height, zero and negative ones with
    // CharHeight().
    const auto measure = [height](const BitmapSize& size) { return height > 0 ? size.cellHeight : size.CharHeight(); };
    const int32_t wanted = height > 0 ? height : height < 0 ? -height : kDefaultCharHeight;
    const BitmapSize* best = nullptr;
    const BitmapSize* smallest = nullptr;
    for (const BitmapSize& size : sizes) {
        const int32_t h = measure(size);
        if (!smallest || h < measure(*smallest)) smallest = &size;
        if (h <= wanted && (!best || h > measure(*best))) best = &size;
    }
    // The largest size that fits wins, else the smallest: from cells of 13, 16 and 20, height 18
    // picks 16 and height 10 picks 13. The pointer leads into `sizes`; an empty list gives null.
    return best ? best : smallest;
}

}  // namespace platform
