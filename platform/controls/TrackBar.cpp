/*
 * Turns the window messages of a track bar into reads, changes and pictures of one TrackBarWindow
 * record. Dispatch sends the control's own messages to Query, which only reads the record, or to
 * Change, which is followed by a repaint; mouse, key, wheel and timer messages go to the handlers
 * of TrackBarInput. What is left falls to HandleCommonMessage and then to DefWindowProcA. Painting
 * and the rectangle queries ask GeometryOf afresh each time, so a change of state needs no layout
 * step, just a repaint.
 */
#include "platform/controls/TrackBar.h"

#include "platform/controls/TrackBarInput.h"
#include "platform/controls/TrackBarPaint.h"
#include "platform/controls/TrackBarTip.h"
#include "platform/controls/TrackBarWindow.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Geometry.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

void Paint(HWND hwnd, TrackBarWindow& t) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    const uint32_t style = TrackBarStyle(hwnd);
    const PaintColors colors = ResolveColors(hwnd, dc, WM_CTLCOLORSTATIC, t.look);
    const TrackBarGeometry g = GeometryOf(hwnd, t);
    TrackBarLook look;
    GetClientRect(hwnd, &look.client);
    // The look only points at `g`, so `g` must live until PaintTrackBar has returned.
    look.geometry = &g;
    if (!(style & TBS_NOTICKS)) look.ticks = t.state.TickPositions((style & TBS_AUTOTICKS) != 0);
    look.selectionRange = (style & TBS_ENABLESELRANGE) != 0;
    look.selStart = t.state.SelStart();
    look.selEnd = t.state.SelEnd();
    look.thumb = !(style & TBS_NOTHUMB);
    look.focused = t.focused;
    look.background = colors.background;
    look.transparent = colors.transparent;
    PaintTrackBar(dc, look);
    EndPaint(hwnd, &ps);
}

// Keeps the low 32 bits as a signed number, so negative positions survive: 0xFFFFFFFF becomes -1.
int32_t Signed(LPARAM v) { return int32_t(v); }

// A null pointer in lParam is skipped; the answer is 0 either way.
LRESULT WriteRect(LPARAM lParam, const RECT& r) {
    if (auto* out = reinterpret_cast<RECT*>(lParam)) *out = r;
    return 0;
}

// The messages that read the track bar.
LRESULT Query(HWND hwnd, const TrackBarWindow& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    const TrackBarState& s = t.state;
    switch (msg) {
    case TBM_GETPOS: return s.Pos();
    case TBM_GETRANGEMIN: return s.Min();
    case TBM_GETRANGEMAX: return s.Max();
    // wParam is unsigned, so this one comparison rejects every bad index; -1 is the answer for
    // those.
    case TBM_GETTIC: return wParam < s.Tics().size() ? s.Tics()[wParam] : -1;
    case TBM_GETNUMTICS:
        if (TrackBarStyle(hwnd) & TBS_NOTICKS) return 0;
        // Counts the same list that Paint draws, so the answer agrees with the ticks on the
        // screen.
        return LRESULT(s.TickPositions((TrackBarStyle(hwnd) & TBS_AUTOTICKS) != 0).size());
    case TBM_GETSELSTART: return s.SelStart();
    case TBM_GETSELEND: return s.SelEnd();
    case TBM_GETPAGESIZE: return s.PageSize();
    case TBM_GETLINESIZE: return s.LineSize();
    case TBM_GETTHUMBRECT: {
        const TrackBarGeometry g = GeometryOf(hwnd, t);
        // The geometry is kept in the horizontal frame; ToClient swaps x and y back for a vertical
        // bar.
        return WriteRect(lParam, g.ToClient(g.thumb));
    }
    case TBM_GETCHANNELRECT: {
        const TrackBarGeometry g = GeometryOf(hwnd, t);
        return WriteRect(lParam, g.ToClient(g.channel));
    }
    // A getter added to the list in TrackBarMessage needs its own case above, or it would answer
    // the thumb length.
    default: {  // TBM_GETTHUMBLENGTH
        RECT client;
        GetClientRect(hwnd, &client);
        return EffectiveThumbLength(client, TrackBarStyle(hwnd), t.fixedThumbLength);
    }
    }
}

// The messages that change it; none of them notifies the parent.
LRESULT Change(TrackBarWindow& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    TrackBarState& s = t.state;
    switch (msg) {
    case TBM_SETPOS: s.SetPos(Signed(lParam)); return 0;
    // Both ends are sign-extended from 16 bits: 0x0064FF9C gives the range -100 to 100. Wider
    // ranges need TBM_SETRANGEMIN and TBM_SETRANGEMAX.
    case TBM_SETRANGE: s.SetRange(int16_t(LOWORD(uintptr_t(lParam))), int16_t(HIWORD(uintptr_t(lParam)))); return 0;
    case TBM_SETRANGEMIN: s.SetRangeMin(Signed(lParam)); return 0;
    case TBM_SETRANGEMAX: s.SetRangeMax(Signed(lParam)); return 0;
    case TBM_SETTIC: return s.SetTic(Signed(lParam));
    case TBM_CLEARTICS: s.ClearTics(); return 0;
    case TBM_SETSEL: s.SetSel(int16_t(LOWORD(uintptr_t(lParam))), int16_t(HIWORD(uintptr_t(lParam)))); return 0;
    case TBM_SETSELSTART: s.SetSelStart(Signed(lParam)); return 0;
    case TBM_SETSELEND: s.SetSelEnd(Signed(lParam)); return 0;
    case TBM_CLEARSEL: s.SetSel(s.Min(), s.Min()); return 0;
    case TBM_SETTICFREQ: s.SetTicFreq(int32_t(wParam)); return 0;
    case TBM_SETPAGESIZE: {
        // Read before the setter overwrites it, because the message answers the previous size.
        const int32_t old = s.PageSize();
        s.SetPageSize(Signed(lParam));
        return old;
    }
    case TBM_SETLINESIZE: {
        const int32_t old = s.LineSize();
        s.SetLineSize(Signed(lParam));
        return old;
    }
    default:  // TBM_SETTHUMBLENGTH
        // Stored whatever the style; EffectiveThumbLength uses it only with TBS_FIXEDLENGTH and a
        // value above zero.
        t.fixedThumbLength = int32_t(wParam);
        return 0;
    }
}

LRESULT TrackBarMessage(HWND hwnd, TrackBarWindow& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case TBM_GETPOS:
    case TBM_GETRANGEMIN:
    case TBM_GETRANGEMAX:
    case TBM_GETTIC:
    case TBM_GETNUMTICS:
    case TBM_GETSELSTART:
    case TBM_GETSELEND:
    case TBM_GETPAGESIZE:
    case TBM_GETLINESIZE:
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
    case TBM_GETTHUMBLENGTH: return Query(hwnd, t, msg, wParam, lParam);
    case TBM_GETTOOLTIPS: return t.tip;
    case TBM_SETTOOLTIPS:
        t.tip = HWND(wParam);
        t.ownsTip = false;
        return 0;
    default: {
        // Whatever the cases above do not name lands here, so a new message that only reads must
        // be listed there to avoid a needless repaint.
        const LRESULT r = Change(t, msg, wParam, lParam);
        Repaint(hwnd);
        return r;
    }
    }
}

// The three excluded numbers lie inside the span but have no message constant. Let through, they
// would reach the default case of Change and overwrite the fixed thumb length.
bool IsTrackBarMessage(UINT msg) {
    return msg >= TBM_GETPOS && msg <= TBM_GETTOOLTIPS && msg != 0x040D && msg != 0x040E && msg != 0x040F;
}

LRESULT Dispatch(HWND hwnd, TrackBarWindow& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (IsTrackBarMessage(msg)) return TrackBarMessage(hwnd, t, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: Paint(hwnd, t); return 0;
    case WM_SIZE: Repaint(hwnd); return 0;
    case WM_CREATE:
        if (TrackBarStyle(hwnd) & TBS_TOOLTIPS) t.tip = CreateTrackBarTip(hwnd);
        t.ownsTip = t.tip != 0;
        return 0;
    case WM_DESTROY:
        // Only the tip made in WM_CREATE is destroyed here; one handed over by TBM_SETTOOLTIPS
        // clears `ownsTip` and remains its giver's.
        if (t.ownsTip) DestroyWindow(t.tip);
        t.tip = 0;
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: TrackBarMouse(hwnd, t, msg, lParam); return 0;
    case WM_TIMER: TrackBarTimer(hwnd, t, uintptr_t(wParam)); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // Keys the track bar does not use leave the switch and get the common and default
        // handling.
        if (TrackBarKey(hwnd, t, msg, wParam)) return 0;
        break;
    case WM_MOUSEWHEEL: TrackBarWheel(hwnd, t, wParam); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        t.focused = msg == WM_SETFOCUS;
        Repaint(hwnd);
        return 0;
    // Makes a dialog leave the arrow keys to the track bar instead of moving the focus with them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: break;
    }
    LRESULT result = 0;
    if (HandleCommonMessage(hwnd, t.look, msg, wParam, lParam, &result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

// CS_DBLCLKS makes a quick second press arrive as WM_LBUTTONDBLCLK, which is why the mouse code
// treats that message as an ordinary press.
bool RegisterTrackBarClass() {
    return RegisterControlClass(kTrackBarClass, StatefulControlProc<TrackBarWindow, &Dispatch>,
                                CS_DBLCLKS | CS_GLOBALCLASS, 0);
}

}  // namespace platform
