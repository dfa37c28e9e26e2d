/*
 * Turns reported mouse and keyboard events into messages. Each event first updates the shared
 * InputState, then a target is chosen (capture or hit test for the mouse, focus or active window
 * for keys), and the event is dropped if there is none or its top-level window is disabled.
 * WM_SETCURSOR and WM_MOUSEACTIVATE are sent and answered at once, while the input messages
 * themselves are posted. Handlers of sent messages may destroy the target, so it is looked up
 * again before use.
 */
#include "platform/window/Input.h"

#include <cstdlib>

#include "platform/os/Time.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Keys.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/SendMessage.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowState.h"

namespace platform {

namespace {

// The non-client form of a client mouse message (WM_LBUTTONDOWN to
// WM_NCLBUTTONDOWN and so on).
constexpr UINT kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;

// Where a mouse event goes; hit decides between the client form of the message and the WM_NC*
// form.
struct Target {
    HWND hwnd = 0;
    LRESULT hit = HTNOWHERE;
};

uint32_t ButtonVk(MouseButton b) {
    switch (b) {
    case MouseButton::Left: return VK_LBUTTON;
    case MouseButton::Right: return VK_RBUTTON;
    default: return VK_MBUTTON;
    }
}

// The client message of a button: down, up, or double click.
UINT ButtonMessage(MouseButton b, bool down) {
    const UINT first = b == MouseButton::Left    ? WM_LBUTTONDOWN
                       : b == MouseButton::Right ? WM_RBUTTONDOWN
                                                 : WM_MBUTTONDOWN;
    // The messages of a button are numbered down, up, double click, so up is first + 1 and
    // InputMouseButton adds 2 for a double click.
    return down ? first : first + 1;
}

Target MouseTarget(POINT pt) {
    // Captured input counts as client input even outside the window, so its client coordinates may
    // be negative or beyond the window's size.
    if (Wstate().Captured()) return Target{Wstate().Captured(), HTCLIENT};
    Target t;
    t.hwnd = HitTestScreen(pt, &t.hit);
    return t;
}

bool UnderModal(HWND hwnd) {
    Window* w = Wstate().Find(hwnd);
    // A handle that no longer exists counts as blocked too. Only the top-level window's enabled
    // state is checked here.
    return !w || !RootOf(*w).Enabled();
}

void PostMouse(const Target& t, UINT clientMessage, POINT pt) {
    if (t.hit == HTCLIENT) {
        POINT client = pt;
        ScreenToClient(t.hwnd, &client);
        PostMessageA(t.hwnd, clientMessage, CurrentMouseKeyState(), LParamFromPoint(client));
    } else {
        // The offset is 0x200 - 0xA0 = 0x160, so WM_LBUTTONDOWN (0x201) becomes WM_NCLBUTTONDOWN
        // (0xA1). The hit code takes the place of the key state in wParam, and the point stays in
        // screen coordinates.
        PostMessageA(t.hwnd, clientMessage - kNonClientOffset, WPARAM(t.hit), LParamFromPoint(pt));
    }
}

// The window the pointer is over changed: a window waiting for
// WM_MOUSELEAVE gets it.
void UpdateHover(HWND now) {
    InputState& in = Wstate().Input();
    if (in.hover == now) return;
    if (Window* old = Wstate().Find(in.hover); old && old->trackLeave) {
        // One request yields one message: the window has to call TrackMouseEvent again for the
        // next.
        old->trackLeave = false;
        PostMessageA(in.hover, WM_MOUSELEAVE, 0, 0);
    }
    in.hover = now;
}

// Activates the clicked window's top-level window; false when the click
// is to be eaten.
bool ActivateByClick(const Target& t, UINT msg) {
    Window* w = Wstate().Find(t.hwnd);
    if (!w) return false;
    const HWND root = RootOf(*w).handle;
    if (Wstate().Active() == root) return true;
    const LRESULT answer = SendMessageA(t.hwnd, WM_MOUSEACTIVATE, WPARAM(root), MAKELPARAM(t.hit, msg));
    // Activating and eating the click are separate choices: MA_ACTIVATEANDEAT activates but drops
    // the click, MA_NOACTIVATE does the reverse.
    if (answer != MA_NOACTIVATE && answer != MA_NOACTIVATEANDEAT) ActivateWindow(root, WA_CLICKACTIVE);
    return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT;
}

bool IsDoubleClick(const Target& t, UINT msg, POINT pt) {
    InputState& in = Wstate().Input();
    Window* w = Wstate().Find(t.hwnd);
    const uint32_t now = GetTickCount();
    // Frame double clicks need no CS_DBLCLKS; over the client area the class has to ask for them.
    const bool allowed = w && (t.hit != HTCLIENT || (w->cls->style & CS_DBLCLKS));
    // The unsigned time difference stays right when the tick count wraps around to 0. The point
    // may be off by up to half the box in each direction.
    const bool dbl = allowed && in.lastPressWindow == t.hwnd && in.lastPressMessage == msg &&
                     now - in.lastPressTime <= GetDoubleClickTime() &&
                     std::abs(pt.x - in.lastPressPoint.x) <= kDoubleClickBox / 2 &&
                     std::abs(pt.y - in.lastPressPoint.y) <= kDoubleClickBox / 2;
    // A third press starts over.
    in.lastPressWindow = dbl ? 0 : t.hwnd;
    in.lastPressMessage = msg;
    in.lastPressTime = now;
    in.lastPressPoint = pt;
    return dbl;
}

// Left and right variants of Shift, Ctrl and Alt also count as the plain key.
uint32_t PlainKey(uint32_t vk) {
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

unsigned char ControlChar(uint32_t vk) {
    const auto& down = Wstate().Input().down;
    // With Alt down no control character is made. With Ctrl down only letters give one, so Ctrl+C
    // gives 'C' - 'A' + 1 = 3 and Ctrl+Enter gives none.
    if (down[VK_MENU]) return 0;
    if (down[VK_CONTROL]) return vk >= 'A' && vk <= 'Z' ? (unsigned char)(vk - 'A' + 1) : 0;
    switch (vk) {
    case VK_RETURN: return 13;
    case VK_TAB: return 9;
    case VK_BACK: return 8;
    case VK_ESCAPE: return 27;
    default: return 0;
    }
}

HWND KeyTarget() {
    const HWND target = Wstate().Focused() ? Wstate().Focused() : Wstate().Active();
    // A focus window under a disabled root loses the key; it does not fall back to the active
    // window.
    return target && !UnderModal(target) ? target : 0;
}

}  // namespace

void InputMouseMove(POINT screen) {
    Wstate().Input().pointer = screen;
    LRESULT hit = HTNOWHERE;
    const HWND under = HitTestScreen(screen, &hit);
    // Hover follows the real hit test, not the capture, and covers the client area only, so moving
    // onto a window's own frame also counts as leaving it.
    UpdateHover(hit == HTCLIENT ? under : 0);
    const Target t = Wstate().Captured() ? Target{Wstate().Captured(), HTCLIENT} : Target{under, hit};
    if (!t.hwnd || UnderModal(t.hwnd)) return;
    SendMessageA(t.hwnd, WM_SETCURSOR, WPARAM(t.hwnd), MAKELPARAM(t.hit, WM_MOUSEMOVE));
    if (Wstate().Find(t.hwnd)) PostMouse(t, WM_MOUSEMOVE, screen);
}

void InputMouseButton(MouseButton button, bool down, POINT screen) {
    // A click at a new place is first reported as a move, so hover and cursor are up to date
    // before the press.
    if (screen != Wstate().Input().pointer) InputMouseMove(screen);
    // Recorded before the message is posted, so wParam includes the button on a press and not on a
    // release. It is kept even if the event is dropped below.
    Wstate().Input().down[ButtonVk(button)] = down;
    const Target t = MouseTarget(screen);
    if (!t.hwnd || UnderModal(t.hwnd)) return;
    UINT msg = ButtonMessage(button, down);
    if (down) {
        // While a window holds the capture, a press activates nothing.
        if (!Wstate().Captured() && !ActivateByClick(t, msg)) return;
        if (!Wstate().Find(t.hwnd)) return;
        SendMessageA(t.hwnd, WM_SETCURSOR, WPARAM(t.hwnd), MAKELPARAM(t.hit, msg));
        if (IsDoubleClick(t, msg, screen)) msg += 2;  // WM_*BUTTONDBLCLK
    }
    if (Wstate().Find(t.hwnd)) PostMouse(t, msg, screen);
}

void InputMouseWheel(int delta, POINT screen) {
    if (screen != Wstate().Input().pointer) InputMouseMove(screen);
    const HWND target = MouseTarget(screen).hwnd;
    if (!target || UnderModal(target)) return;
    PostMessageA(target, WM_MOUSEWHEEL, MAKEWPARAM(int(CurrentMouseKeyState()), delta), LParamFromPoint(screen));
}

void InputKey(uint32_t vk, bool down) {
    InputState& in = Wstate().Input();
    vk &= 0xFF;
    const uint32_t plain = PlainKey(vk);
    // Read before the update below: it tells a repeat from a first press, so holding Caps Lock
    // down toggles it once.
    const bool was = in.down[plain];
    // Both codes are set: left Shift marks VK_LSHIFT and VK_SHIFT, and the latter is what the rest
    // of the code reads.
    in.down[vk] = in.down[plain] = down;
    if (down && !was && plain == VK_CAPITAL) in.toggled[plain] = !in.toggled[plain];
    const HWND target = KeyTarget();
    if (!target) return;
    if (down) {
        // Repeat count 1, with bit 30 set when the key was already down.
        const LPARAM flags = 1 | (was ? LPARAM(1) << 30 : 0);
        PostMessageA(target, WM_KEYDOWN, plain, flags);
        if (const unsigned char c = ControlChar(plain)) PostMessageA(target, WM_CHAR, c, flags);
    } else {
        // A release has bits 30 (was down) and 31 (going up) set.
        PostMessageA(target, WM_KEYUP, plain, LPARAM(1) | (LPARAM(1) << 30) | (LPARAM(1) << 31));
    }
}

void InputChar(unsigned char byte) {
    if (const HWND target = KeyTarget()) PostMessageA(target, WM_CHAR, byte, 1);
}

int16_t GetKeyState(int vk) {
    if (vk < 0 || vk > 255) return 0;
    const InputState& in = Wstate().Input();
    // Bit 15 is the sign bit of the result, so a key that is down gives a negative value.
    return int16_t((in.down[std::size_t(vk)] ? 0x8000 : 0) | (in.toggled[std::size_t(vk)] ? 1 : 0));
}

int16_t GetAsyncKeyState(int vk) { return GetKeyState(vk); }

bool GetCursorPos(POINT* point) {
    if (!point) return false;
    *point = Wstate().Input().pointer;
    return true;
}

WPARAM CurrentMouseKeyState() {
    const auto& down = Wstate().Input().down;
    WPARAM state = 0;
    if (down[VK_LBUTTON]) state |= MK_LBUTTON;
    if (down[VK_RBUTTON]) state |= MK_RBUTTON;
    if (down[VK_SHIFT]) state |= MK_SHIFT;
    if (down[VK_CONTROL]) state |= MK_CONTROL;
    if (down[VK_MBUTTON]) state |= MK_MBUTTON;
    return state;
}

bool TrackMouseEvent(TRACKMOUSEEVENT* track) {
    if (!track) return false;
    Window* w = Wstate().Find(track->hwndTrack);
    if (!w) return false;
    // Requests without TME_LEAVE succeed and do nothing.
    if (!(track->dwFlags & TME_LEAVE)) return true;
    if (track->dwFlags & TME_CANCEL) w->trackLeave = false;
    else if (Wstate().Input().hover == track->hwndTrack) w->trackLeave = true;
    else PostMessageA(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    return true;
}

}  // namespace platform
