#pragma once
// The names and numbers of the panel window class (see Panel.h for its
// behaviour): class name, styles, messages and notification codes, and the
// types they carry. Included by the class's own units and its users alike.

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

}  // namespace platform
