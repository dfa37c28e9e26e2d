#pragma once
// The tooltip's picture: a plain box with a one-pixel frame, or a balloon,
// a rounded box with a stem whose tip points at a spot above (or below)
// it. The shape is a pure function of the layout, so the window can be
// placed by the stem's tip and tests can ask which pixels belong to it.

#include <cstdint>
#include <string_view>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/Font.h"

namespace platform {

inline constexpr int32_t kBalloonRadius = 6;
inline constexpr int32_t kStemHeight = 10;
inline constexpr int32_t kStemWidth = 12;

struct TipLayout {
    SIZE size{};  // the popup window
    RECT text{};  // where the text goes
    bool balloon = false;
    bool stemUp = true;  // the stem on top, pointing up
    int32_t stemX = 0;   // x of the stem's tip
    // The stem tip's pixel, the spot the balloon points at.
    POINT StemTip() const { return POINT{stemX, stemUp ? 0 : size.cy - 1}; }
};

// The popup around a text of `text` pixels; a balloon's stem tip at
// `stemX` (kept away from the rounded corners).
TipLayout LayoutTip(SIZE text, bool balloon, bool stemUp, int32_t stemX);
// True for the pixels the tip paints (a plain box paints all of them).
bool InsideTip(const TipLayout& layout, int32_t x, int32_t y);

// The size of a tip text in `font`: lines broken at line breaks, and
// wrapped at `maxWidth` when it is positive.
SIZE MeasureTipText(HFONT font, std::string_view text, int32_t maxWidth, bool noPrefix);

struct TipPicture {
    TipLayout layout;
    std::string_view text;
    HFONT font = nullptr;
    int32_t maxWidth = -1;
    bool noPrefix = false;
};

// Frame in the window-frame colour, inside in the tooltip background, text
// in the tooltip text colour; pixels outside a balloon stay untouched.
void PaintTip(HDC dc, const TipPicture& picture);

}  // namespace platform
