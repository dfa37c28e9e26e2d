#pragma once
// Drawing of push buttons and radio buttons in the classic look. The paint
// routine reads a ButtonLook, everything the picture depends on, and draws
// into a DC; it changes nothing else.

#include <cstdint>
#include <string_view>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SysColors.h"
#include "platform/text/Font.h"

namespace platform {

enum class ButtonKind : uint8_t { Push, Radio };

struct ButtonLook {
    RECT rect{};            // the client area
    std::string_view text;  // Windows-1251, '&' marks a mnemonic
    HFONT font = nullptr;   // null: the default GUI font
    ButtonKind kind = ButtonKind::Push;
    bool isDefault = false;  // BS_DEFPUSHBUTTON: the black outline
    bool flat = false;       // BS_FLAT
    bool pushed = false;
    bool focused = false;
    bool enabled = true;
    bool checked = false;      // radio buttons
    bool multiline = false;    // BS_MULTILINE: the caption wraps
    bool glyphRight = false;   // BS_LEFTTEXT: radio circle right of the text
    unsigned textAlign = 0x1;  // DT_LEFT, DT_CENTER (the default) or DT_RIGHT
    COLORREF textColor = SysColorRef(COLOR_BTNTEXT);
    // Push buttons: the face. Radio buttons: the background around the
    // circle, left alone when `transparent`.
    COLORREF background = SysColorRef(COLOR_BTNFACE);
    bool transparent = false;
};

// The side of the radio circle, pixels.
inline constexpr int kRadioGlyphSize = 12;
// Space between the circle and the caption.
inline constexpr int kRadioTextGap = 4;

void PaintButton(HDC dc, const ButtonLook& look);

// Where the caption of a radio button goes inside the client area.
RECT RadioTextRect(const ButtonLook& look);

}  // namespace platform
