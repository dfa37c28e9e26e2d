/*
 * Turns mouse, key, wheel and timer input into position changes and scroll notifications. A mouse
 * sequence is a small state machine in `t.mode`: Press leaves Idle for Dragging or Paging and
 * takes the capture, moves and timer ticks act on that mode, and Finish returns to Idle. Pointer
 * coordinates are put into the horizontal frame on entry, so the rest compares x alone, even for a
 * vertical bar.
 */
#include "platform/controls/TrackBarInput.h"

#include <algorithm>
#include <cstdint>

#include "platform/controls/TrackBarConstants.h"
#include "platform/controls/TrackBarTip.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/Timers.h"

namespace platform {

namespace {

constexpr uintptr_t kPageTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

// One page towards the pointer, unless the thumb has reached it.
void PageStep(HWND hwnd, TrackBarWindow& t) {
    // Laid out anew at each step because the previous page moved the thumb. The direction stays as
    // chosen at the press, so a thumb that jumps past the pointer does not turn back.
    const TrackBarGeometry g = GeometryOf(hwnd, t);
    const bool before = t.pageCode == TB_PAGEUP ? t.pointer.x < g.thumb.left : t.pointer.x >= g.thumb.right;
    if (before) MoveAndNotify(hwnd, t, t.state.Target(t.pageCode), t.pageCode);
}

void Press(HWND hwnd, TrackBarWindow& t, POINT p) {
    SetFocus(hwnd);
    const TrackBarGeometry g = GeometryOf(hwnd, t);
    t.pointer = p;
    SetCapture(hwnd);
    if (!(TrackBarStyle(hwnd) & TBS_NOTHUMB) && PtInRect(g.thumb, p)) {
        t.mode = TrackMode::Dragging;
        // Keeps the grabbed spot under the pointer: a press 3 pixels right of the centre stays 3
        // pixels right of it, and the thumb does not jump.
        t.dragOffset = p.x - g.CentreOf(t.state.Pos());
        ShowTrackBarTip(hwnd, t.tip, g, t.state.Pos());
        Repaint(hwnd);
        return;
    }
    t.mode = TrackMode::Paging;
    t.pageCode = p.x < g.CentreOf(t.state.Pos()) ? TB_PAGEUP : TB_PAGEDOWN;
    SetTimer(hwnd, kPageTimer, kFirstRepeatMs, nullptr);
    PageStep(hwnd, t);
}

// The mouse sequence ends (release, or the capture taken away).
void Finish(HWND hwnd, TrackBarWindow& t) {
    const TrackMode mode = t.mode;
    const int32_t pos = t.state.Pos();
    // Must be Idle before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window;
    // otherwise Finish could run twice and notify twice.
    t.mode = TrackMode::Idle;
    KillTimer(hwnd, kPageTimer);
    HideTrackBarTip(hwnd, t.tip);
    if (GetCapture() == hwnd) ReleaseCapture();
    Repaint(hwnd);
    if (mode == TrackMode::Dragging) NotifyScroll(hwnd, TB_THUMBPOSITION, pos);
    NotifyScroll(hwnd, TB_ENDTRACK, 0);
}

uint16_t KeyCode(WPARAM key) {
    switch (key) {
    case VK_LEFT:
    case VK_UP: return TB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return TB_LINEDOWN;
    case VK_PRIOR: return TB_PAGEUP;
    case VK_NEXT: return TB_PAGEDOWN;
    case VK_HOME: return TB_TOP;
    case VK_END: return TB_BOTTOM;
    // A value outside the codes, since 0 is already TB_LINEUP.
    default: return 0xFFFF;
    }
}

}  // namespace

void TrackBarMouse(HWND hwnd, TrackBarWindow& t, UINT msg, LPARAM lParam) {
    const POINT p = GeometryOf(hwnd, t).FromClient(PointFromLParam(lParam));
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (t.mode == TrackMode::Idle) Press(hwnd, t, p);
        return;
    case WM_MOUSEMOVE:
        t.pointer = p;
        if (t.mode == TrackMode::Dragging) {
            // A move that leaves the position unchanged ends here, without a notification.
            if (!t.state.SetPos(GeometryOf(hwnd, t).PosAt(p.x - t.dragOffset))) return;
            ShowTrackBarTip(hwnd, t.tip, GeometryOf(hwnd, t), t.state.Pos());
            Repaint(hwnd);
            NotifyScroll(hwnd, TB_THUMBTRACK, t.state.Pos());
        }
        return;
    case WM_LBUTTONUP:
        if (t.mode != TrackMode::Idle) Finish(hwnd, t);
        return;
    default:  // WM_CAPTURECHANGED: someone else took the mouse
        if (t.mode != TrackMode::Idle && HWND(lParam) != hwnd) Finish(hwnd, t);
        return;
    }
}

void TrackBarTimer(HWND hwnd, TrackBarWindow& t, uintptr_t id) {
    if (id != kPageTimer) return;
    if (t.mode != TrackMode::Paging) {
        KillTimer(hwnd, kPageTimer);
        return;
    }
    // Setting the same timer id again replaces the longer first wait with the shorter repeat.
    SetTimer(hwnd, kPageTimer, kRepeatMs, nullptr);
    PageStep(hwnd, t);
}

bool TrackBarKey(HWND hwnd, TrackBarWindow& t, UINT msg, WPARAM key) {
    const uint16_t code = KeyCode(key);
    if (code == 0xFFFF) return false;
    if (msg == WM_KEYUP) NotifyScroll(hwnd, TB_ENDTRACK, 0);
    else MoveAndNotify(hwnd, t, t.state.Target(code), code);
    return true;
}

void TrackBarWheel(HWND hwnd, TrackBarWindow& t, WPARAM wParam) {
    // Parts of a notch are kept with their sign: with a WHEEL_DELTA of 120, two turns of -60 give
    // 0 notches, then -1.
    t.wheelRest += GET_WHEEL_DELTA_WPARAM(wParam);
    const int32_t notches = t.wheelRest / WHEEL_DELTA;
    t.wheelRest -= notches * WHEEL_DELTA;
    if (notches == 0) return;
    // Away from the user (a positive distance) is towards the lowest position.
    const int64_t step = int64_t(t.state.LineSize()) * kWheelScrollLines * notches;
    // Computed in 64 bits and clamped, so a large line size cannot overflow the position.
    const int64_t target = std::clamp<int64_t>(int64_t(t.state.Pos()) - step, INT32_MIN, INT32_MAX);
    if (MoveAndNotify(hwnd, t, int32_t(target), notches > 0 ? TB_LINEUP : TB_LINEDOWN))
        NotifyScroll(hwnd, TB_ENDTRACK, 0);
}

}  // namespace platform
