#pragma once
// The font record of the window elements.

#include <cstdint>

#include "runtime/AnsiString.h"

// Fonts

struct TFontRec {
    AnsiString Name;
    uint8_t Size = 0;
    uint8_t Style = 0;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    uint32_t Color = 0;
    uint8_t CharSet = 0;
};

TFontRec MakeFont(const AnsiString& name, uint8_t size, uint8_t style, uint32_t color, uint8_t charSet);
// Font height for a size in points at the screen's dots per inch.
int32_t PointsToHeight(int32_t points);
