#include "platform/text/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/gdi/ScreenCaps.h"
#include "platform/os/Cp1251.h"
#include "platform/text/Font.h"

namespace platform {

namespace {

// Debian's fontconfig rejects every bitmap font (70-no-bitmaps.conf);
// Windows bitmap font faces are accepted all the same. (A rule by file
// name would not do: it cannot overrule a rejection by pattern.)
constexpr const char* kAcceptWindowsBitmapFonts =
    "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"
    "<fontconfig><selectfont><acceptfont><pattern><patelt name=\"fontformat\"><string>Windows FNT</string>"
    "</patelt></pattern></acceptfont></selectfont></fontconfig>";

// The program's own fontconfig configuration, loaded once: the system's
// configuration with the bitmap font folder added when it exists. It is
// not fontconfig's shared default: other libraries in the process (a
// desktop's window decorations) use that one, and neither the bitmap rule
// nor the extra folder is theirs. It is released at exit, so leak checkers
// see a clean process; fontconfig itself is never finalised (FcFini), since
// another library may still hold its caches then.
FcConfig* Config() {
    struct Owner {
        Owner() : config(FcInitLoadConfigAndFonts()) {
            if (config && FcConfigParseAndLoadFromMemory(
                              config, reinterpret_cast<const FcChar8*>(kAcceptWindowsBitmapFonts), FcFalse))
                FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(kWineFontFolder));
        }
        ~Owner() {
            if (config) FcConfigDestroy(config);
        }
        Owner(const Owner&) = delete;
        Owner& operator=(const Owner&) = delete;
        FcConfig* config;
    };
    static const Owner owner;
    return owner.config;
}

// The classic dialog face is narrow; where it has to be an outline font, a
// condensed sans keeps the program's captions closer to the controls sized
// for it. Where no condensed face is installed, fontconfig falls back to
// the regular one.
bool WantsCondensed(const std::string& familyUtf8) {
    return familyUtf8 == "MS Sans Serif" || familyUtf8 == "MS Shell Dlg";
}

// Asks fontconfig; the pattern is built the way fc-match builds it.
std::optional<FontFile> QueryOutline(const std::string& familyUtf8, bool bold, bool italic) {
    FcConfig* config = Config();
    if (!config) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (WantsCondensed(familyUtf8))
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans Condensed"));
    if (!familyUtf8.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;

    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    FcBool scalable = FcFalse;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable) {
        FontFile f;
        f.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &f.index);
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        f.synthesizeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
        f.synthesizeItalic = italic && slant == FC_SLANT_ROMAN;
        found = f;
    }
    FcPatternDestroy(match);
    return found;
}

// Every non-scalable face fontconfig knows under the family name, kept
// when it is a bitmap face for Windows-1251 at the screen's resolution; one
// face per cell height, the first in file order.
std::vector<BitmapSize> QueryBitmapSizes(const std::string& familyUtf8) {
    std::vector<BitmapSize> sizes;
    FcConfig* config = Config();
    if (!config || familyUtf8.empty()) return sizes;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcFalse);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* faces = FcFontList(config, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (faces == nullptr) return sizes;
    for (int i = 0; i < faces->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(faces->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        FcPatternGetInteger(faces->fonts[i], FC_INDEX, 0, &index);
        if (auto size = ReadBitmapSize(reinterpret_cast<const char*>(file), index, RUSSIAN_CHARSET, DotsPerInch()))
            sizes.push_back(std::move(*size));
    }
    FcFontSetDestroy(faces);
    std::sort(sizes.begin(), sizes.end(), [](const BitmapSize& a, const BitmapSize& b) {
        return std::tie(a.cellHeight, a.path, a.index) < std::tie(b.cellHeight, b.path, b.index);
    });
    sizes.erase(std::unique(sizes.begin(), sizes.end(),
                            [](const BitmapSize& a, const BitmapSize& b) { return a.cellHeight == b.cellHeight; }),
                sizes.end());
    return sizes;
}

}  // namespace

const std::vector<BitmapSize>& BitmapFamilySizes(std::string_view faceName) {
    static std::map<std::string, std::vector<BitmapSize>, std::less<>> families;
    const auto known = families.find(faceName);
    if (known != families.end()) return known->second;
    return families.emplace(std::string(faceName), QueryBitmapSizes(cp1251::ToUtf8(faceName))).first->second;
}

std::optional<FontFile> MatchOutlineFont(std::string_view faceName, bool bold, bool italic) {
    using Key = std::tuple<std::string, bool, bool>;
    static std::map<Key, std::optional<FontFile>> answers;
    Key key{std::string(faceName), bold, italic};
    const auto known = answers.find(key);
    if (known != answers.end()) return known->second;
    auto found = QueryOutline(cp1251::ToUtf8(faceName), bold, italic);
    answers.emplace(std::move(key), found);
    return found;
}

std::optional<FontFile> MatchFont(std::string_view faceName, bool bold, bool italic, int32_t height) {
    // A bitmap family has no bold or italic faces of its own: the renderer
    // draws them from the regular one.
    if (const BitmapSize* size = PickBitmapSize(BitmapFamilySizes(faceName), height))
        return FontFile{size->path, size->index, bold, italic};
    return MatchOutlineFont(faceName, bold, italic);
}

}  // namespace platform
