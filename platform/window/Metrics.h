#pragma once
// The fixed metrics of the classic look: frame and caption sizes, and the
// rule that turns a window rectangle into its client area. Top-level
// frames are drawn by the compositor on the headless screen and by the
// desktop's window manager under SDL; either way these numbers decide where
// the client area lies inside the window rectangle.

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

namespace platform {

inline constexpr int kCaptionHeight = 19;          // SM_CYCAPTION, the separating line included
inline constexpr int kSmallCaptionHeight = 15;     // SM_CYSMCAPTION (tool windows)
inline constexpr int kSizingFrame = 4;             // SM_CXFRAME
inline constexpr int kFixedFrame = 3;              // SM_CXDLGFRAME
inline constexpr int kBorder = 1;                  // SM_CXBORDER
inline constexpr int kEdge = 2;                    // SM_CXEDGE
inline constexpr int kCaptionButton = 16;          // SM_CXSIZE - 2: a caption button's face
inline constexpr uint32_t kDoubleClickTime = 500;  // GetDoubleClickTime, ms
inline constexpr int kDoubleClickBox = 4;          // SM_CXDOUBLECLK
inline constexpr int kWheelScrollLines = 3;        // SPI_GETWHEELSCROLLLINES: lines a wheel notch scrolls

// The widths of the non-client area on each side (left, top, right,
// bottom) for a window of these styles: frame, border, client edge and
// caption.
RECT NonClientInsets(uint32_t style, uint32_t exStyle);
// Grows a client rectangle into the window rectangle for these styles.
bool AdjustWindowRectEx(RECT* rect, uint32_t style, bool menu, uint32_t exStyle);
// The classic system metrics; the screen size comes from the backend.
int GetSystemMetrics(int index);
uint32_t GetDoubleClickTime();

}  // namespace platform
