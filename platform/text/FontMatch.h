#pragma once
// Finding the installed font file for a logical font. A face name that
// names a bitmap font family in the platform's code page (Windows-1251) at
// the screen's resolution gets that family's size for the height asked,
// as the classic window system drew its dialog face "MS Sans Serif" from
// bitmap fonts. Debian's fonts-wine package ships that family, free and
// metric-compatible, in a folder fontconfig does not search: it is added to
// the program's font search. Every other name, and "MS Sans Serif" when the
// package is missing, is matched by fontconfig to an outline font (its
// aliases map "MS Sans Serif" to a sans font) with the weight and slant and
// always with Russian coverage, since every text of the program may hold
// Cyrillic letters. When the file is not as bold or as slanted as asked,
// the renderer makes up the difference itself.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/BitmapFont.h"

namespace platform {

struct FontFile {
    std::string path;
    int index = 0;  // face index inside the file
    bool synthesizeBold = false;
    bool synthesizeItalic = false;
};

// The folder of fonts-wine's bitmap fonts, added to the font search.
inline constexpr const char* kWineFontFolder = "/usr/share/wine/fonts";

// The font file for a face name (Windows-1251 bytes) at a logical height,
// or nothing when fontconfig knows no font at all. Answers are remembered.
std::optional<FontFile> MatchFont(std::string_view faceName, bool bold, bool italic, int32_t height);

// The sizes of a bitmap family drawn for Windows-1251 at the screen's
// resolution, smallest first; empty when none is installed.
const std::vector<BitmapSize>& BitmapFamilySizes(std::string_view faceName);

// The outline font fontconfig gives for a face name: the fallback for a
// family without bitmap sizes.
std::optional<FontFile> MatchOutlineFont(std::string_view faceName, bool bold, bool italic);

}  // namespace platform
