#pragma once
// Caption drawing shared by the controls: a text in one colour when the
// control is enabled, and the classic embossed grey (a white copy one pixel
// down and right, the grey text on top) when it is disabled.

#include <string_view>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/Font.h"

namespace platform {

// Draws `text` with DrawTextA's `format` in `font` (null: the default GUI
// font), on a transparent background. Answers the text's height.
int DrawControlText(HDC dc, std::string_view text, RECT rect, unsigned format, HFONT font, COLORREF color,
                    bool enabled);

// The rectangle the text takes when drawn with `format` inside `rect`
// (DT_CALCRECT, then placed by the horizontal and vertical alignment bits).
RECT MeasureControlText(HDC dc, std::string_view text, RECT rect, unsigned format, HFONT font);

}  // namespace platform
