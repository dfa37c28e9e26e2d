#pragma once
// The information icon of message boxes, in the classic look: a white
// disc with a dark rim and a blue "i", 32 x 32 pixels (SM_CXICON).

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"

namespace platform::dialogs {

inline constexpr int kBoxIconSize = 32;
// The colour of the letter, for tests that look for the icon on screen.
inline constexpr COLORREF kInformationBlue = RGB(0, 0, 255);

// Draws the icon with its top left corner at `at`; the corners outside the
// disc are left as they are.
void DrawInformationIcon(HDC dc, POINT at);

}  // namespace platform::dialogs
