/*
 * Runs a static text control that exists from construction, so its alignment style can change
 * before Setup shows the caption. Both Setup and SetText go through ShowText, which also refits
 * the size. Enter and leave notifications switch the hover look on and off.
 */
#include "window/qxLabel.h"

#include "platform/controls/Controls.h"
#include "platform/controls/Static.h"
#include "platform/window/Cursor.h"
#include "platform/window/Geometry.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

using namespace platform;

namespace {

constexpr uint32_t kNoWordWrapBits = 0x0C;

}  // namespace

TQXLabel::TQXLabel(HWND parent) : TQXWin(parent) {
    RegisterStandardControls();
    SetControl(CreateWindowExA(0, kStaticClass, "", WS_CHILD | SS_LEFTNOWORDWRAP | SS_NOTIFY, 0, 0, 0, 0, parent, 0));
}

void TQXLabel::Setup() {
    TQXWin::Setup();
    ShowText(Caption.View());
}

void TQXLabel::TextAlign(uint8_t align) {
    const uint32_t bits = align == 1 ? SS_RIGHT : align == 2 ? SS_CENTER : SS_LEFT;
    const auto style = uint32_t(GetWindowLongPtrA(Control(), GWL_STYLE));
    // The static types share the low style bits, so the old type must be cleared first. OR-ing
    // SS_RIGHT (0x02) onto SS_LEFTNOWORDWRAP (0x0C) would give 0x0E, which is SS_BITMAP.
    SetWindowLongPtrA(Control(), GWL_STYLE, LONG_PTR((style & ~(kNoWordWrapBits | 0x03)) | bits));
}

void TQXLabel::AutoSize(bool on) { autoSize_ = on; }

void TQXLabel::SetText(TData& data, uint16_t) {
    const AnsiString text = ReadString(data, Text, AnsiString());
    ShowText(text.View());
}

void TQXLabel::ShowText(std::string_view text) {
    SetWindowTextA(Control(), text);
    ApplyAutoSize();
}

void TQXLabel::ApplyAutoSize() {
    SIZE text{};
    if (!autoSize_ || !MeasureStaticText(Control(), &text)) return;
    RECT now{};
    GetClientRect(Control(), &now);
    // Text measuring 40 by 13 gives 41 by 14. A docked label then swaps one of the two for its
    // current client extent.
    int32_t w = text.cx + 1, h = text.cy + 1;
    if (Align == 1 || Align == 3) h = now.bottom;  // docked left or right: the width only
    if (Align == 2 || Align == 4) w = now.right;   // docked top or bottom: the height only
    SetWindowPos(Control(), 0, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TQXLabel::HandleNotify(uint16_t code) {
    switch (code) {
    case STN_CLICKED: FireNull(OnClick); break;
    case STN_MOUSEENTER: HoverOn(); break;
    case STN_MOUSELEAVE: HoverOff(); break;
    default: break;
    }
}

void TQXLabel::HoverOn() {
    if (HoverColor != 0) SetTextColor(HoverColor);
    if (HoverCursor != 0) {
        Cursor = HoverCursor;
        // Changes the pointer at once, without waiting for the next mouse move.
        platform::SetCursor(HoverCursor);
    }
    if (HoverUnderline) SetUnderline(true);
}

void TQXLabel::HoverOff() {
    if (HoverColor != 0) SetTextColor(Font.Color);
    if (HoverCursor != 0) Cursor = 0;
    if (HoverUnderline) SetUnderline(false);
}

void TQXLabel::SetUnderline(bool on) {
    TFontRec font = Font;
    font.Style = on ? uint8_t(font.Style | 0x04) : uint8_t(font.Style & ~0x04);
    // Works on a copy, so Font keeps its own style. The current text colour is carried over
    // because HoverOn and HoverOff set it just before, and Font.Color would undo the hover colour.
    font.Color = TextColor();
    ApplyFont(font);
}
