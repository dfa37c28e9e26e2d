/*
 * Gives the controls a common way to register, keep their state pointer, notify the parent and
 * settle their colours. HandleCommonMessage stores the font and own colours, and ResolveColors
 * reads those colours at paint time, layering them over the parent's answer and the system
 * defaults.
 */
#include "platform/controls/ControlSupport.h"

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/ClassTable.h"
#include "platform/window/Cursor.h"
#include "platform/window/Input.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

int DefaultBackground(UINT ctlColor) { return ctlColor == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE; }

LRESULT SetOwnColor(std::optional<COLORREF>& slot, WPARAM wParam, LPARAM lParam) {
    const COLORREF old = slot.value_or(CLR_INVALID);
    if (wParam == 1) slot.reset();
    else slot = COLORREF(uint32_t(lParam));
    return LRESULT(old);
}

}  // namespace

bool RegisterControlClass(const char* name, WNDPROC proc, uint32_t classStyle, HCURSOR cursor) {
    WNDCLASSA existing;
    // An existing class counts as success and is left as it is, which makes repeated registration
    // harmless.
    if (GetClassInfoA(name, &existing)) return true;
    WNDCLASSA wc;
    wc.style = classStyle;
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = kControlExtraBytes;
    wc.hCursor = cursor ? cursor : IDC_ARROW;
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

void AttachState(HWND hwnd, void* state) { SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(state)); }

void NotifyParent(HWND control, uint16_t code) {
    const HWND parent = GetParent(control);
    if (!parent) return;
    // The id is cut to 16 bits because it shares wParam with the code: id 5 with code 0x0300 gives
    // 0x03000005.
    const auto id = uint16_t(GetWindowLongPtrA(control, GWLP_ID));
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(control));
}

PaintColors ResolveColors(HWND control, HDC dc, UINT ctlColor, const ControlLookBase& own) {
    PaintColors colors;
    colors.background = GetSysColor(DefaultBackground(ctlColor));
    // The defaults go into the DC before the parent is asked, so a parent that sets nothing still
    // leaves a valid text colour to read back below.
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, colors.background);
    const HWND parent = GetParent(control);
    const LRESULT answer = parent ? SendMessageA(parent, ctlColor, WPARAM(dc), LPARAM(control)) : 0;
    // A zero answer, or having no parent, keeps the system background chosen above.
    if (auto* brush = reinterpret_cast<Brush*>(answer)) {
        if (brush->IsHollow()) colors.transparent = true;
        else colors.background = brush->Color();
    }
    colors.text = GetTextColor(dc);
    if (own.background) {
        colors.background = *own.background;
        // An own colour also overrides a hollow brush. The WS_EX_TRANSPARENT test must stay after
        // this, or the style would lose its effect.
        colors.transparent = false;
    }
    if (own.text) colors.text = *own.text;
    if (GetWindowLongPtrA(control, GWL_EXSTYLE) & WS_EX_TRANSPARENT) colors.transparent = true;
    // Resolved last, since the colour may come from any layer and may still name a system colour.
    colors.background = ResolveColor(colors.background);
    colors.text = ResolveColor(colors.text);
    return colors;
}

bool HandleCommonMessage(HWND hwnd, ControlLookBase& look, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    switch (msg) {
    case WM_SETFONT:
        look.font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(uintptr_t(lParam))) Repaint(hwnd);
        return true;
    case WM_GETFONT: *result = LRESULT(look.font); return true;
    case CCM_SETBKCOLOR:
        *result = SetOwnColor(look.background, wParam, lParam);
        Repaint(hwnd);
        return true;
    case CCM_SETTEXTCOLOR:
        *result = SetOwnColor(look.text, wParam, lParam);
        Repaint(hwnd);
        return true;
    case WM_ENABLE: Repaint(hwnd); return true;
    case WM_ERASEBKGND: *result = 1; return true;
    default: return false;
    }
}

// GetKeyState sets the top bit while the key is down, which makes the result negative.
bool ShiftHeld() { return GetKeyState(int(VK_SHIFT)) < 0; }
bool CtrlHeld() { return GetKeyState(int(VK_CONTROL)) < 0; }

void Repaint(HWND hwnd) { InvalidateRect(hwnd, nullptr, false); }

}  // namespace platform
