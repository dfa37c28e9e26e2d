#include "platform/text/FontMatch.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/text/Cp1251.h"

namespace platform {

namespace {

// Asks fontconfig; the pattern is built the way fc-match builds it.
// Loads fontconfig's configuration once; it is released at exit, so leak
// checkers see a clean process.
bool Initialise() {
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

// The classic dialog face is narrow; a condensed sans keeps the program's
// captions inside the controls sized for it. Where no condensed face is
// installed, fontconfig falls back to the regular one.
bool WantsCondensed(const std::string& familyUtf8) {
    return familyUtf8 == "MS Sans Serif" || familyUtf8 == "MS Shell Dlg";
}

std::optional<FontFile> Query(const std::string& familyUtf8, bool bold, bool italic) {
    if (!Initialise()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    if (WantsCondensed(familyUtf8))
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans Condensed"));
    if (!familyUtf8.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyUtf8.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ru"));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;

    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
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

}  // namespace

std::optional<FontFile> MatchFont(std::string_view faceName, bool bold, bool italic) {
    using Key = std::tuple<std::string, bool, bool>;
    static std::map<Key, std::optional<FontFile>> answers;
    Key key{std::string(faceName), bold, italic};
    const auto known = answers.find(key);
    if (known != answers.end()) return known->second;
    auto found = Query(cp1251::ToUtf8(faceName), bold, italic);
    answers.emplace(std::move(key), found);
    return found;
}

}  // namespace platform
