/*
 * Implements a text control whose messages pass through one dispatcher: it handles painting, mouse
 * and state changes itself, offers the rest to the shared control handler, and leaves what remains
 * to the default procedure. Style bits are read afresh at each use, so a changed style takes
 * effect at the next paint or mouse message. Painting and measuring derive their text flags from
 * the same function, which keeps the measured size in step with the drawn text.
 */
#include "platform/controls/Static.h"

#include <string>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/ControlText.h"
#include "platform/gdi/Fill.h"
#include "platform/text/DrawText.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Geometry.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"

namespace platform {

namespace {

struct StaticWindow {
    ControlLookBase look;
    // True from the enter notification until the matching leave, so the two strictly alternate.
    bool hovering = false;
};

uint32_t StyleOf(HWND hwnd) { return uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

unsigned TextFormat(uint32_t style) {
    const uint32_t type = style & SS_TYPEMASK;
    unsigned format = DT_EXPANDTABS;
    if (type == SS_CENTER) format |= DT_CENTER;
    else if (type == SS_RIGHT) format |= DT_RIGHT;
    // Tests the two no-wrap bits 0x0C: types 0, 1 and 2 have neither and wrap, while SS_SIMPLE
    // (0x0B) has bit 0x08 and does not.
    if ((type & SS_LEFTNOWORDWRAP) == 0) format |= DT_WORDBREAK;
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapping has to go.
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

void Paint(HWND hwnd, StaticWindow& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    const PaintColors colors = ResolveColors(hwnd, dc, WM_CTLCOLORSTATIC, s.look);
    RECT client;
    GetClientRect(hwnd, &client);
    if (!colors.transparent) FillSolidRect(dc, client, colors.background);
    DrawControlText(dc, GetWindowTextString(hwnd), client, TextFormat(StyleOf(hwnd)), s.look.font, colors.text,
                    IsWindowEnabled(hwnd));
    EndPaint(hwnd, &ps);
}

bool Notifies(HWND hwnd) { return (StyleOf(hwnd) & SS_NOTIFY) != 0; }

LRESULT MouseMessage(HWND hwnd, StaticWindow& s, UINT msg) {
    // Returns before `hovering` is touched, so the hover state changes only while SS_NOTIFY is
    // set.
    if (!Notifies(hwnd)) return 0;
    switch (msg) {
    case WM_LBUTTONDOWN: NotifyParent(hwnd, STN_CLICKED); break;
    case WM_LBUTTONDBLCLK: NotifyParent(hwnd, STN_DBLCLK); break;
    case WM_MOUSEMOVE: {
        if (s.hovering) break;
        // Set before the parent is told, so a further move handled during the notification does
        // not announce a second entry.
        s.hovering = true;
        TRACKMOUSEEVENT track;
        // Leave tracking is requested on each entry; without it no WM_MOUSELEAVE would come to
        // clear `hovering`.
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = hwnd;
        TrackMouseEvent(&track);
        NotifyParent(hwnd, STN_MOUSEENTER);
        break;
    }
    default:  // WM_MOUSELEAVE
        if (!s.hovering) break;
        s.hovering = false;
        NotifyParent(hwnd, STN_MOUSELEAVE);
        break;
    }
    return 0;
}

LRESULT Dispatch(HWND hwnd, StaticWindow& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd, s); return 0;
    case WM_NCHITTEST:
        if (!Notifies(hwnd)) return HTTRANSPARENT;
        break;
    case WM_SETTEXT: {
        // The default procedure stores the new text, so it must run before the repaint, which
        // reads the text back from the window.
        const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        Repaint(hwnd);
        return r;
    }
    case WM_SIZE: Repaint(hwnd); return 0;  // wrapping and alignment follow the width
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE: return MouseMessage(hwnd, s, msg);
    case WM_ENABLE:
        // The text is drawn according to the enabled state, so it is repainted even when the
        // parent is not notified.
        Repaint(hwnd);
        if (Notifies(hwnd)) NotifyParent(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: break;
    }
    LRESULT result = 0;
    // A true return means the message was taken and `result` holds the answer.
    if (HandleCommonMessage(hwnd, s.look, msg, wParam, lParam, &result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

bool RegisterStaticClass() {
    // CS_DBLCLKS is what makes the window receive WM_LBUTTONDBLCLK, and with it STN_DBLCLK
    // possible.
    return RegisterControlClass(kStaticClass, StatefulControlProc<StaticWindow, &Dispatch>, CS_DBLCLKS | CS_GLOBALCLASS,
                                0);
}

bool MeasureStaticText(HWND hwnd, SIZE* size) {
    // The class is checked before the state is fetched, because the state is then read as a
    // StaticWindow. On failure `size` is left untouched.
    if (size == nullptr || GetClassNameA(hwnd) != kStaticClass) return false;
    const auto* s = StateOf<StaticWindow>(hwnd);
    if (s == nullptr) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    // Only the wrapping and placement flags are dropped. Tab expansion and the '&' rule stay,
    // since both change the width, and without DT_SINGLELINE line breaks count towards the height.
    const unsigned format = (TextFormat(StyleOf(hwnd)) & ~(DT_WORDBREAK | DT_VCENTER | DT_SINGLELINE));
    const RECT box = MeasureControlText(dc, GetWindowTextString(hwnd), RECT{0, 0, 0, 0},
                                        format & ~(DT_CENTER | DT_RIGHT), s->look.font);
    DeleteDC(dc);
    *size = SIZE{Width(box), Height(box)};
    return true;
}

}  // namespace platform
