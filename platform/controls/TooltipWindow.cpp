#include "platform/controls/TooltipWindow.h"

#include <algorithm>

#include "platform/controls/TooltipConstants.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/Styles.h"
#include "platform/window/Timers.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

constexpr const char* kPrevProcProp = "VvTooltipPrevProc";
constexpr const char* kTipProp = "VvTooltipWindow";
// How far below the pointer's hot spot a tip shows: clear of the arrow.
constexpr int32_t kBelowPointer = 18;

uint32_t StyleOf(HWND hwnd) { return uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE)); }

bool IsRelayed(UINT msg) {
    return msg == WM_MOUSEMOVE || msg == WM_MOUSELEAVE || (msg >= WM_LBUTTONDOWN && msg <= WM_MOUSEWHEEL);
}

// Every mouse message of a watched window goes to its tooltip first.
LRESULT RelayProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto prev = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kPrevProcProp));
    const HWND tip = HWND(GetPropA(hwnd, kTipProp));
    if (IsRelayed(msg) && tip && GetClassNameA(tip) == kTooltipClass) {
        MSG m;
        m.hwnd = hwnd;
        m.message = msg;
        m.wParam = wParam;
        m.lParam = lParam;
        SendMessageA(tip, TTM_RELAYEVENT, 0, LPARAM(&m));
    }
    return prev ? CallWindowProcA(prev, hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Where the window goes and how its picture lies, for a tip at `anchor`.
// A tip that does not fit below goes above, `lift` pixels higher (clear of
// the pointer for tips that follow the mouse).
TipLayout Place(SIZE text, bool balloon, POINT anchor, int32_t lift, POINT* origin) {
    const SIZE screen{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    TipLayout l = LayoutTip(text, balloon, true, 0);
    const bool below = anchor.y + l.size.cy <= screen.cy;
    if (!below) anchor.y -= lift;
    const int32_t left =
        std::clamp(anchor.x - (balloon ? kBalloonRadius + 1 : 0), 0, std::max(0, screen.cx - l.size.cx));
    l = LayoutTip(text, balloon, below, anchor.x - left);
    origin->x = left;
    origin->y = below ? anchor.y : std::max(0, anchor.y - l.size.cy + 1);
    return l;
}

bool ToolWindowActive(const Tool& tool) { return GetActiveWindow() == GetAncestor(tool.Window(), GA_ROOT); }

void TrackLeave(HWND window) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window;
    TrackMouseEvent(&track);
}

}  // namespace

void ShowTip(HWND tip, TooltipWindow& t, ToolKey key, POINT anchor) {
    const Tool* tool = t.tools.Find(key);
    if (!tool || tool->text.empty()) return HideTip(tip, t);
    const uint32_t style = StyleOf(tip);
    const SIZE text = MeasureTipText(t.look.font, tool->text, t.maxWidth, (style & TTS_NOPREFIX) != 0);
    POINT origin{};
    const int32_t lift = (tool->flags & TTF_TRACK) ? 0 : kBelowPointer + 2;
    t.layout = Place(text, (style & TTS_BALLOON) != 0, anchor, lift, &origin);
    t.shownText = tool->text;
    t.shown = key;
    t.anchor = anchor;
    t.pending.reset();
    KillTimer(tip, kShowTimer);
    SetWindowPos(tip, HWND_TOPMOST, origin.x, origin.y, t.layout.size.cx, t.layout.size.cy,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Repaint(tip);
    if (!(tool->flags & TTF_TRACK)) SetTimer(tip, kPopTimer, t.autopopMs, nullptr);
}

void HideTip(HWND tip, TooltipWindow& t) {
    t.pending.reset();
    t.shown.reset();
    KillTimer(tip, kShowTimer);
    KillTimer(tip, kPopTimer);
    if (IsWindowVisible(tip))
        SetWindowPos(tip, 0, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

void ShowPending(HWND tip, TooltipWindow& t) {
    KillTimer(tip, kShowTimer);
    if (!t.pending || !t.active) return;
    const ToolKey key = *t.pending;
    const Tool* tool = t.tools.Find(key);
    if (!tool) return HideTip(tip, t);
    if (!(StyleOf(tip) & TTS_ALWAYSTIP) && !ToolWindowActive(*tool)) return HideTip(tip, t);
    ShowTip(tip, t, key, t.anchor);
}

void RelayMouse(HWND tip, TooltipWindow& t, const MSG& msg) {
    if (!t.active) return;
    const auto current = t.shown ? t.shown : t.pending;
    const Tool* currentTool = current ? t.tools.Find(*current) : nullptr;
    if (msg.message != WM_MOUSEMOVE) {
        // A press, a release, the wheel or the pointer leaving: the tip goes.
        if (msg.message != WM_MOUSELEAVE || (currentTool && currentTool->Window() == msg.hwnd)) HideTip(tip, t);
        return;
    }
    POINT point = PointFromLParam(msg.lParam);
    const auto key = t.tools.At(msg.hwnd, point);
    if (!key) return HideTip(tip, t);
    TrackLeave(msg.hwnd);
    if (t.shown == key) return;
    if (t.shown) HideTip(tip, t);
    ClientToScreen(msg.hwnd, &point);
    t.pending = key;
    t.anchor = POINT{point.x, point.y + kBelowPointer};
    SetTimer(tip, kShowTimer, t.initialMs, nullptr);  // each move restarts the rest
}

void WatchToolWindow(HWND window, HWND tip) {
    if (!IsWindow(window)) return;
    SetPropA(window, kTipProp, LONG_PTR(tip));
    if (GetPropA(window, kPrevProcProp)) return;  // watched already
    // Subclasses installed later keep working: this procedure stays in
    // place for the window's life and passes everything on.
    const LONG_PTR prev = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RelayProc));
    SetPropA(window, kPrevProcProp, prev);
}

}  // namespace platform
