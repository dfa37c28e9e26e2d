/*
 * Implements push buttons and radio buttons as one window class. Messages enter through Dispatch,
 * which sends input, focus and BM_ messages to handlers working on the window's ButtonWindow;
 * leftovers go to HandleCommonMessage and then DefWindowProcA. The handlers feed events to
 * ButtonState, repaint when it reports a visible change, and call Click once a press completes.
 * Button type and alignment are not cached but read from the window style when needed, so a
 * BM_SETSTYLE takes effect at once. Code that notifies the parent does so last, because the button
 * may be gone afterwards.
 */
#include "platform/controls/Button.h"

#include "platform/controls/ButtonPaint.h"
#include "platform/controls/ButtonState.h"
#include "platform/controls/ControlSupport.h"
#include "platform/text/DrawText.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

struct ButtonWindow {
    ControlLookBase look;
    ButtonState state;
};

uint32_t StyleOf(HWND hwnd) { return uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

// The type is a number in the low style bits, not a set of flags, so it is masked and compared
// whole: BS_AUTORADIOBUTTON is 9 and BS_RADIOBUTTON is 4, and testing 9 for bit 4 would miss it.
bool IsRadioStyle(uint32_t style) {
    const uint32_t type = style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool IsRadio(HWND hwnd) { return GetClassNameA(hwnd) == kButtonClass && IsRadioStyle(StyleOf(hwnd)); }

// The other radio buttons of the same parent window.
template <class F>
void ForEachOtherRadio(HWND hwnd, F f) {
    const HWND parent = GetParent(hwnd);
    // GetParent can also return the owner of a window that is not a child, so WS_CHILD is checked
    // too. Without a real parent, f is never called.
    if (!parent || !(StyleOf(hwnd) & WS_CHILD)) return;
    for (HWND sibling : GetChildWindows(parent))
        if (sibling != hwnd && IsRadio(sibling)) f(sibling);
}

// Only the automatic radio type changes check marks here; a BS_RADIOBUTTON leaves that to its
// parent. The siblings are cleared through BM_SETCHECK, which sends no notification, so one click
// yields one BN_CLICKED. Clicking a radio button that is already checked still notifies.
void Click(HWND hwnd, ButtonWindow& b) {
    if ((StyleOf(hwnd) & BS_TYPEMASK) == BS_AUTORADIOBUTTON) {
        ForEachOtherRadio(hwnd, [](HWND other) { SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0); });
        if (!b.state.checked) {
            b.state.checked = true;
            Repaint(hwnd);
        }
    }
    NotifyParent(hwnd, BN_CLICKED);  // last: the parent may destroy the button
}

unsigned TextAlignOf(uint32_t style, bool radio) {
    // BS_CENTER is BS_LEFT and BS_RIGHT combined (0x100 | 0x200 = 0x300), so it serves as the mask
    // as well as a value. With neither bit set, the default depends on the kind of button.
    switch (style & BS_CENTER) {
    case BS_LEFT: return DT_LEFT;
    case BS_RIGHT: return DT_RIGHT;
    case BS_CENTER: return DT_CENTER;
    default: return radio ? DT_LEFT : DT_CENTER;
    }
}

void Paint(HWND hwnd, ButtonWindow& b) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    const uint32_t style = StyleOf(hwnd);
    const bool radio = IsRadioStyle(style);
    const std::string text = GetWindowTextString(hwnd);
    const PaintColors colors = ResolveColors(hwnd, dc, radio ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN, b.look);
    ButtonLook look;
    GetClientRect(hwnd, &look.rect);
    look.text = text;
    look.font = b.look.font;
    look.kind = radio ? ButtonKind::Radio : ButtonKind::Push;
    look.isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    look.flat = (style & BS_FLAT) != 0;
    look.pushed = b.state.Pushed();
    look.focused = b.state.focused;
    look.enabled = IsWindowEnabled(hwnd);
    look.checked = b.state.checked;
    look.multiline = (style & BS_MULTILINE) != 0;
    look.glyphRight = (style & BS_LEFTTEXT) != 0;
    look.textAlign = TextAlignOf(style, radio);
    look.textColor = colors.text;
    // A push button takes its text colour from ResolveColors but not its background, which is its
    // own set colour or else the system button face.
    look.background = radio ? colors.background : b.look.background.value_or(GetSysColor(COLOR_BTNFACE));
    look.transparent = radio && colors.transparent;
    PaintButton(dc, look);
    EndPaint(hwnd, &ps);
}

bool Inside(HWND hwnd, LPARAM lParam) {
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(client, PointFromLParam(lParam));
}

void Changed(HWND hwnd, bool lookChanged) {
    if (lookChanged) Repaint(hwnd);
}

LRESULT MouseMessage(HWND hwnd, ButtonWindow& b, UINT msg, LPARAM lParam) {
    switch (msg) {
    // The class has CS_DBLCLKS, so the second press of a quick pair arrives as WM_LBUTTONDBLCLK;
    // handling it as a plain press keeps fast clicking from losing every other click.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetFocus(hwnd);
        // Capture keeps moves and the release coming here after the pointer has left the button.
        SetCapture(hwnd);
        Changed(hwnd, b.state.MouseDown());
        return 0;
    case WM_MOUSEMOVE: Changed(hwnd, b.state.MouseMove(Inside(hwnd, lParam))); return 0;
    case WM_LBUTTONUP: {
        bool clicked = false;
        // MouseUp must decide the click before the capture is released, since a WM_CAPTURECHANGED
        // that finds mouseHeld set cancels the press. Click follows both, as its notification may
        // destroy the window.
        Changed(hwnd, b.state.MouseUp(Inside(hwnd, lParam), &clicked));
        if (GetCapture() == hwnd) ReleaseCapture();
        if (clicked) Click(hwnd, b);
        return 0;
    }
    default:  // WM_CAPTURECHANGED
        if (b.state.mouseHeld) Changed(hwnd, b.state.Cancel());
        return 0;
    }
}

// Space clicks on release, Return already on key down and not for radio buttons. Other keys are
// swallowed with 0 and do not reach DefWindowProcA.
LRESULT KeyMessage(HWND hwnd, ButtonWindow& b, UINT msg, WPARAM key) {
    if (key == VK_SPACE && msg == WM_KEYDOWN) {
        Changed(hwnd, b.state.SpaceDown());
    } else if (key == VK_SPACE) {
        bool clicked = false;
        Changed(hwnd, b.state.SpaceUp(&clicked));
        if (clicked) Click(hwnd, b);
    } else if (key == VK_RETURN && msg == WM_KEYDOWN && !IsRadioStyle(StyleOf(hwnd))) {
        Click(hwnd, b);
    }
    return 0;
}

LRESULT FocusMessage(HWND hwnd, ButtonWindow& b, UINT msg) {
    const bool gained = msg == WM_SETFOCUS;
    Changed(hwnd, b.state.SetFocused(gained));
    // Losing the focus in the middle of a press gives up the capture too, so the mouse does not
    // stay tied to this button.
    if (!gained && GetCapture() == hwnd) ReleaseCapture();
    if (StyleOf(hwnd) & BS_NOTIFY) NotifyParent(hwnd, gained ? BN_SETFOCUS : BN_KILLFOCUS);
    return 0;
}

LRESULT ButtonMessage(HWND hwnd, ButtonWindow& b, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case BM_GETCHECK: return b.state.checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK: {
        // Any value but BST_CHECKED, BST_INDETERMINATE included, unchecks. Sibling radio buttons
        // are left alone; only Click clears them.
        const bool on = wParam == BST_CHECKED;
        Changed(hwnd, b.state.checked != on);
        b.state.checked = on;
        return 0;
    }
    case BM_GETSTATE:
        // The flags add up: checked (1) with focus (8) and not pushed gives 9.
        return (b.state.checked ? BST_CHECKED : 0) | (b.state.Pushed() ? BST_PUSHED : 0) |
               (b.state.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        b.state.forcedPush = wParam != 0;
        Repaint(hwnd);
        return 0;
    case BM_SETSTYLE:
        // Only the low 16 bits, which hold the button styles, are replaced; the window styles
        // above them stay. For example, 0x50010009 with wParam 1 becomes 0x50010001.
        SetWindowLongPtrA(hwnd, GWL_STYLE, LONG_PTR((StyleOf(hwnd) & 0xFFFF0000u) | (wParam & 0xFFFF)));
        if (lParam) Repaint(hwnd);
        return 0;
    default:  // BM_CLICK
        Click(hwnd, b);
        return 0;
    }
}

LRESULT DialogCode(HWND hwnd) {
    const uint32_t style = StyleOf(hwnd);
    if (IsRadioStyle(style)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    return DLGC_BUTTON | ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void Created(HWND hwnd, ButtonWindow& b) {
    if (!IsRadioStyle(StyleOf(hwnd))) return;
    bool others = false;
    // The button itself is not counted, so a radio button without siblings, or one that is not a
    // child window, starts checked.
    ForEachOtherRadio(hwnd, [&](HWND) { others = true; });
    b.state.checked = !others;  // the first radio button of a parent starts checked
}

LRESULT Dispatch(HWND hwnd, ButtonWindow& b, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: Created(hwnd, b); return 0;
    case WM_PAINT: Paint(hwnd, b); return 0;
    case WM_SETTEXT: {
        // The default procedure stores the new text, so it runs before the repaint that will show
        // it.
        const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        Repaint(hwnd);
        return r;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: return MouseMessage(hwnd, b, msg, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP: return KeyMessage(hwnd, b, msg, wParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return FocusMessage(hwnd, b, msg);
    case WM_GETDLGCODE: return DialogCode(hwnd);
    case BM_GETCHECK:
    case BM_SETCHECK:
    case BM_GETSTATE:
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case BM_CLICK: return ButtonMessage(hwnd, b, msg, wParam, lParam);
    default: break;
    }
    LRESULT result = 0;
    if (HandleCommonMessage(hwnd, b.look, msg, wParam, lParam, &result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

bool RegisterButtonClass() {
    return RegisterControlClass(kButtonClass, StatefulControlProc<ButtonWindow, &Dispatch>, CS_DBLCLKS | CS_GLOBALCLASS,
                                0);
}

}  // namespace platform
