/*
 * Picks the scale through a chain of early returns: the first source with a usable value decides,
 * and an unusable one falls through to the next. The environment is not read here; the caller
 * passes the strings in.
 */
#include "platform/backend/DisplayScale.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

// A whole number of at least 1 written alone (spaces around allowed), 0
// for anything else.
int WholeFactor(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const long value = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str()) return 0;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0' || value < 1) return 0;
    // The cap makes the narrowing to int harmless, yet stays above kMaxScale, so ChooseScale still
    // sees that the number was too large.
    return int(std::min<long>(value, 1000));
}

int ScaleOfDpi(double dpi) {
    if (dpi >= 240) return 3;
    if (dpi >= 144) return 2;
    return 1;
}

}  // namespace

double XftDpi(std::string_view resources) {
    constexpr std::string_view kName = "Xft.dpi:";
    std::size_t at = 0;
    while (at < resources.size()) {
        std::size_t end = resources.find('\n', at);
        if (end == std::string_view::npos) end = resources.size();
        const std::string_view line = resources.substr(at, end - at);
        if (line.substr(0, kName.size()) == kName) {
            const std::string value(line.substr(kName.size()));
            char* stop = nullptr;
            const double dpi = std::strtod(value.c_str(), &stop);
            // A line without a positive number is passed over, and a later Xft.dpi line can still
            // answer.
            if (stop != value.c_str() && dpi > 0) return dpi;
        }
        at = end + 1;
    }
    return 0;
}

ScaleChoice ChooseScale(const ScaleSources& sources) {
    ScaleChoice choice;
    if (!sources.programScale.empty()) {
        const int asked = WholeFactor(sources.programScale);
        if (asked >= 1 && asked <= kMaxScale) {
            choice.scale = asked;
            return choice;
        }
        choice.warning = "vevidadido: VEVIDADIDO_SCALE is \"" + std::string(sources.programScale) +
                         "\", not 1, 2 or 3; the desktop's scale is used";
    }
    if (sources.wayland) return choice;
    // A result of 0 means unset or unusable and moves on to the dpi. Too large a value is clamped
    // here, 5 becoming 3, whereas a program scale of 5 is refused with a warning.
    if (const int gdk = WholeFactor(sources.gdkScale)) {
        choice.scale = std::min(gdk, kMaxScale);
        return choice;
    }
    choice.scale = ScaleOfDpi(XftDpi(sources.xResources));
    return choice;
}

}  // namespace platform
