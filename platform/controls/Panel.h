#pragma once
// The panel window class "QXPanel": a container drawn with bevels, a plain
// frame and a one-line caption, as the window elements' panel wants it.
//
// Inside its client area, from the outside in, the panel paints the outer
// bevel (if any), a frame of the panel colour `borderWidth` pixels wide,
// the inner bevel (if any), then fills the rest with the panel colour
// (unless transparent) and draws the caption (the window text) on one
// line, tabs expanded, aligned left, right or centre and vertically
// centred. A bevel of width n is n nested one-pixel outlines; a lowered
// bevel draws its left and top sides in the average of black and the panel
// colour and its right and bottom sides in the average of white and the
// panel colour (each channel halved and summed), a raised bevel the
// reverse. The single-line border with a sunken client edge is the window
// system's frame (WS_BORDER with WS_EX_CLIENTEDGE).
//
// The panel colour is its own colour (CCM_SETBKCOLOR) or else the brush
// its parent answers to WM_CTLCOLORSTATIC (button face by default); the
// panel answers its children's WM_CTLCOLOR* with the panel colour.
// WS_EX_TRANSPARENT or a hollow brush leave the inside unfilled. Mouse
// messages arrive as for any window; the panel sends no notifications.

#include <cstdint>

#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowTypes.h"

namespace platform {

inline constexpr const char* kPanelClass = "QXPanel";

enum : uint8_t { kBevelNone = 0, kBevelLowered = 1, kBevelRaised = 2 };
enum : uint8_t { kPanelAlignLeft = 0, kPanelAlignRight = 1, kPanelAlignCenter = 2 };

struct PANELLOOK {
    uint8_t outerBevel = kBevelNone;
    uint8_t innerBevel = kBevelNone;
    int32_t bevelWidth = 0;   // only the low 16 bits count
    int32_t borderWidth = 0;  // only the low 16 bits count
    uint8_t captionAlign = kPanelAlignLeft;
};

// Messages. A PANELLOOK may also come as CreateWindowExA's last argument.
inline constexpr UINT PM_SETLOOK = 0x0401;         // lParam: const PANELLOOK*; repaints
inline constexpr UINT PM_GETLOOK = 0x0402;         // lParam: PANELLOOK*
inline constexpr UINT PM_GETCONTENTRECT = 0x0403;  // lParam: RECT*, the client area less the inset

// Where the children are laid out: bevelWidth × (outer bevel present) +
// borderWidth + bevelWidth × (inner bevel present) pixels inside the edge.
int32_t PanelInset(const PANELLOOK& look);

bool RegisterPanelClass();

}  // namespace platform
