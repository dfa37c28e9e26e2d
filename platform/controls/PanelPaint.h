#pragma once
// Drawing of the panel (see Panel.h for the picture), from a PanelPicture
// that holds everything it depends on.

#include <string_view>

#include "platform/controls/PanelConstants.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/Font.h"

namespace platform {

struct PanelPicture {
    RECT client{};
    PANELLOOK look;
    COLORREF color = 0;  // the panel colour, resolved
    bool transparent = false;
    std::string_view caption;
    HFONT font = nullptr;
    COLORREF textColor = 0;
    bool enabled = true;
};

// The average the bevels use: each channel of both colours halved, then
// summed (the panel colour with black or with white).
COLORREF AverageColor(COLORREF a, COLORREF b);

// Where the children are laid out: bevelWidth × (outer bevel present) +
// borderWidth + bevelWidth × (inner bevel present) pixels inside the edge.
int32_t PanelInset(const PANELLOOK& look);

void PaintPanel(HDC dc, const PanelPicture& picture);

}  // namespace platform
