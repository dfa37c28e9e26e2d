#pragma once
// Bitmap (raster) fonts: the Windows .fon files in which the classic dialog
// face "MS Sans Serif" comes, one face per size, drawn for one code page at
// one screen resolution. Each face's header tells its cell height, the
// internal leading (the rows of the cell above the character height, where
// accents go) and its character set; the classic window system chose among
// a family's sizes by those numbers, and so does PickBitmapSize.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One size of a bitmap font family.
struct BitmapSize {
    std::string path;
    int index = 0;           // face index inside the file
    int32_t cellHeight = 0;  // pixel height of a line of text
    int32_t internalLeading = 0;
    int32_t CharHeight() const { return cellHeight - internalLeading; }
};

// The size of face `index` of a font file when it is a Windows bitmap font
// face of the character set `charSet` drawn for `dpi` dots per inch; nothing
// for any other file or face, or one FreeType cannot read.
std::optional<BitmapSize> ReadBitmapSize(const std::string& path, int index, uint8_t charSet, int dpi);

// The size a logical height asks for: a negative height is compared with
// the sizes' character heights, a positive one with their cell heights, and
// 0 asks for a 12-pixel character. The largest size not above the request
// wins; when every size is above it, the smallest. Null for no sizes.
const BitmapSize* PickBitmapSize(const std::vector<BitmapSize>& sizes, int32_t height);

}  // namespace platform
