#pragma once
// What every control of this folder shares: its state object kept in the
// window's extra bytes, the notifications it sends its parent, its colours
// and its font.
//
// Colours. A control asks its parent for its colours while painting, as in
// Windows: WM_CTLCOLORBTN, WM_CTLCOLOREDIT or WM_CTLCOLORSTATIC with the
// paint DC and the control's handle; the parent may set the DC's text
// colour and answers a brush (an HBRUSH, or 0 for the system colours) for
// the background; a hollow brush leaves the background alone. A control's
// own colours, set with CCM_SETBKCOLOR and CCM_SETTEXTCOLOR, take
// precedence over the parent's answer; the extended style
// WS_EX_TRANSPARENT leaves the background alone whatever the colours.

#include <cstdint>
#include <optional>

#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/Font.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTypes.h"

namespace platform {

// The control's own background colour (lParam, a COLORREF; colours with
// bit 31 set name system colours); wParam 1 goes back to the parent's
// colours. Answers the previous own colour, CLR_INVALID when there was none.
inline constexpr UINT CCM_SETBKCOLOR = 0x2001;
// The same for the text colour (a message of ours in the common-control range).
inline constexpr UINT CCM_SETTEXTCOLOR = 0x2080;

// Every control class keeps a pointer to its state in its extra bytes.
inline constexpr int kControlExtraBytes = int(sizeof(LONG_PTR));

// Registers a control class with room for the state pointer and no
// background brush; true when the class exists afterwards.
bool RegisterControlClass(const char* name, WNDPROC proc, uint32_t classStyle, HCURSOR cursor);

template <class State>
State* StateOf(HWND hwnd) {
    return reinterpret_cast<State*>(GetWindowLongPtrA(hwnd, 0));
}
void AttachState(HWND hwnd, void* state);

// The window procedure of a control whose state is a State object made at
// WM_NCCREATE and freed at WM_NCDESTROY; every other message goes to
// Dispatch with the state.
template <class State, LRESULT (*Dispatch)(HWND, State&, UINT, WPARAM, LPARAM)>
LRESULT StatefulControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) AttachState(hwnd, new State);
    auto* state = StateOf<State>(hwnd);
    if (!state) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        AttachState(hwnd, nullptr);
        delete state;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return Dispatch(hwnd, *state, msg, wParam, lParam);
}

// Sends WM_COMMAND (control id, code) with the control's handle to its
// parent. The parent may destroy the control while handling it.
void NotifyParent(HWND control, uint16_t code);

// The colours and font a control paints with, and whether it fills its
// background.
struct ControlLookBase {
    std::optional<COLORREF> background;  // own colours (CCM_*)
    std::optional<COLORREF> text;
    HFONT font = nullptr;  // WM_SETFONT; null: the default GUI font
};

struct PaintColors {
    COLORREF background = 0;
    COLORREF text = 0;
    bool transparent = false;
};

// Asks the parent with `ctlColor` (WM_CTLCOLOR...) and applies the
// control's own colours on top.
PaintColors ResolveColors(HWND control, HDC dc, UINT ctlColor, const ControlLookBase& own);

// Handles WM_SETFONT, WM_GETFONT, CCM_SETBKCOLOR, CCM_SETTEXTCOLOR,
// WM_ENABLE (repaint) and WM_ERASEBKGND (controls paint their whole client
// area in WM_PAINT). True when the message was one of them.
bool HandleCommonMessage(HWND hwnd, ControlLookBase& look, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// True while Shift (Ctrl) is held, as the input reported so far.
bool ShiftHeld();
bool CtrlHeld();

// Repaints the whole client area.
void Repaint(HWND hwnd);

}  // namespace platform
