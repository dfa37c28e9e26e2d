/*
 * Links a track bar's state to its window: the layout is worked out afresh from the client area,
 * style and state on each request, and moves are reported to the parent as scroll messages.
 */
#include "platform/controls/TrackBarWindow.h"

#include "platform/controls/TrackBarConstants.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"

namespace platform {

uint32_t TrackBarStyle(HWND hwnd) { return uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

TrackBarGeometry GeometryOf(HWND hwnd, const TrackBarWindow& t) {
    RECT client;
    GetClientRect(hwnd, &client);
    const uint32_t style = TrackBarStyle(hwnd);
    return LayoutTrackBar(client, style, EffectiveThumbLength(client, style, t.fixedThumbLength), t.state);
}

void NotifyScroll(HWND hwnd, uint16_t code, int32_t pos) {
    const HWND parent = GetParent(hwnd);
    if (!parent) return;
    const UINT msg = (TrackBarStyle(hwnd) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    const bool thumb = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
    SendMessageA(parent, msg, MAKEWPARAM(code, thumb ? pos : 0), LPARAM(hwnd));
}

// The new position is stored before the parent hears of it, so a parent that asks back gets the
// new value. The clamped position is sent, not the argument, and the record is left alone after
// the notification.
bool MoveAndNotify(HWND hwnd, TrackBarWindow& t, int32_t pos, uint16_t code) {
    if (!t.state.SetPos(pos)) return false;
    Repaint(hwnd);
    NotifyScroll(hwnd, code, t.state.Pos());
    return true;
}

}  // namespace platform
