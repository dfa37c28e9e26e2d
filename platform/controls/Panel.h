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

#include "platform/controls/PanelConstants.h"
#include "platform/controls/PanelPaint.h"

namespace platform {

bool RegisterPanelClass();

}  // namespace platform
