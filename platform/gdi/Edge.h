#pragma once
// Three-dimensional edges in the classic look: DrawEdge with the Windows
// edge and side flags, and Frame3D, the nested one-pixel outlines of panel
// bevels. An outline draws its top-left colour along the left and top sides
// and its bottom-right colour along the right and bottom sides; the
// bottom-right sides run the full length, so the top-right and bottom-left
// corner pixels take the bottom-right colour.
//
// Classic colours, outer border then inner border:
//   raised: light / dark shadow, then highlight / shadow
//   sunken: shadow / highlight, then dark shadow / light

#include <cstdint>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"

namespace platform {

inline constexpr unsigned BDR_RAISEDOUTER = 0x0001;
inline constexpr unsigned BDR_SUNKENOUTER = 0x0002;
inline constexpr unsigned BDR_RAISEDINNER = 0x0004;
inline constexpr unsigned BDR_SUNKENINNER = 0x0008;
inline constexpr unsigned BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER;
inline constexpr unsigned BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

inline constexpr unsigned BF_LEFT = 0x0001;
inline constexpr unsigned BF_TOP = 0x0002;
inline constexpr unsigned BF_RIGHT = 0x0004;
inline constexpr unsigned BF_BOTTOM = 0x0008;
inline constexpr unsigned BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr unsigned BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr unsigned BF_MIDDLE = 0x0800;
inline constexpr unsigned BF_SOFT = 0x1000;
inline constexpr unsigned BF_ADJUST = 0x2000;
inline constexpr unsigned BF_FLAT = 0x4000;
inline constexpr unsigned BF_MONO = 0x8000;

// Draws the edge on the sides the flags name. BF_MIDDLE fills the inside
// with the button face (the window colour with BF_MONO); BF_ADJUST shrinks
// `rect` by the width of the drawn sides. BF_FLAT draws the outer border in
// the shadow colour and the inner one in the button face, BF_MONO in the
// window frame and window colours. BF_SOFT is accepted and changes nothing.
bool DrawEdge(HDC dc, RECT* rect, unsigned edge, unsigned flags);

// `width` nested outlines from the outside in, and `rect` shrunk by `width`
// on every side. Colours may name system colours.
void Frame3D(HDC dc, RECT& rect, COLORREF topLeft, COLORREF bottomRight, int width);

}  // namespace platform
