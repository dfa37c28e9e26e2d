#pragma once
// Finding the installed font file for a logical font. fontconfig matches
// the face name (such as "MS Sans Serif", which its aliases map to a sans
// font) together with the weight and slant, and always asks for Russian
// coverage, since every text of the program may hold Cyrillic letters.
// When the best file is not as bold or as slanted as asked, the renderer
// makes up the difference itself.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FontFile {
    std::string path;
    int index = 0;  // face index inside the file
    bool synthesizeBold = false;
    bool synthesizeItalic = false;
};

// The font file for a face name (Windows-1251 bytes), or nothing when
// fontconfig knows no font at all. Answers are remembered.
std::optional<FontFile> MatchFont(std::string_view faceName, bool bold, bool italic);

}  // namespace platform
