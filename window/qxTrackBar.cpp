/*
 * Builds a native track bar from the property fields and turns the scroll messages its parent
 * receives into link events. Setup reads the properties once, so they must be set before it runs.
 * ScrollProc finds the element from the message's window handle, and ScrollNotify reads the
 * position back from the control.
 */
#include "window/qxTrackBar.h"

#include "platform/controls/Controls.h"
#include "platform/controls/TrackBar.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"
#include "window/ParentHook.h"

using namespace platform;

namespace {

int32_t gTrackBarTag = 0;

// The style every track bar is made with, and a Tab stop, as the other
// focusable controls have.
constexpr uint32_t kBaseStyle =
    WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS | TBS_ENABLESELRANGE | TBS_FIXEDLENGTH | WS_TABSTOP;
static_assert(kBaseStyle == (0x50000061 | 0x00010000));

}  // namespace

int32_t TQXTrackBar::Tag() { return gTrackBarTag; }

void TQXTrackBar::Setup() {
    NextId(gTrackBarTag);
    // ScrollProc matches this against the shared tag before its unchecked cast.
    classTag_ = gTrackBarTag;
    INITCOMMONCONTROLSEX init;
    init.dwICC = ICC_BAR_CLASSES;
    InitCommonControlsEx(&init);
    uint32_t style = kBaseStyle;
    if (Orientation == 1) style |= TBS_VERT;
    if (ToolTips) style |= TBS_TOOLTIPS;
    if (TickMarks == 1) style |= TBS_TOP;
    if (TickMarks == 2) style |= TBS_BOTH;
    SetControl(CreateWindowExA(0, kTrackBarClass, "", style, 0, 0, 0, 0, ParentWindow(), 0));
    window::AttachProc(ParentWindow(), &TQXTrackBar::ScrollProc);
    TQXWin::Setup();
    const HWND h = Control();
    // The range goes before the position because the control clamps: with Max 500, a position of
    // 300 sent first would stop at the default maximum of 100.
    SendMessageA(h, TBM_SETRANGEMAX, 1, Max);
    SendMessageA(h, TBM_SETRANGEMIN, 1, Min);
    SendMessageA(h, TBM_SETPOS, 1, InitialPosition);
    SendMessageA(h, TBM_SETTHUMBLENGTH, WPARAM(ThumbLength), 0);
    SendMessageA(h, TBM_SETTICFREQ, WPARAM(TickFrequency), 0);
    // The element is recorded behind its window by the base Setup.
}

int32_t TQXTrackBar::CurrentPosition() const { return int32_t(SendMessageA(Control(), TBM_GETPOS, 0, 0)); }

void TQXTrackBar::Position(TData& data, uint16_t) { MakeInteger(CurrentPosition(), data); }

void TQXTrackBar::ScrollProc(const MSG& msg) {
    // A zero lParam means the parent's own scroll bar, not a control.
    if ((msg.message != WM_HSCROLL && msg.message != WM_VSCROLL) || msg.lParam == 0) return;
    TQXWin* element = TQXWin::FromHandle(HWND(msg.lParam));
    if (!element || gTrackBarTag == 0 || element->ClassTag() != gTrackBarTag) return;
    static_cast<TQXTrackBar*>(element)->ScrollNotify(LOWORD(msg.wParam));
}

void TQXTrackBar::ScrollNotify(uint16_t code) {
    const int32_t position = CurrentPosition();
    // A drag over 6 and 7 fires OnStart 6, OnPosition 6, OnPosition 7, then OnStop 7. An end code
    // with no change before it still fires OnStop.
    if (code == TB_ENDTRACK) {
        FireInteger(OnStop, position);
        tracking_ = false;
        return;
    }
    if (!tracking_) FireInteger(OnStart, position);
    FireInteger(OnPosition, position);
    tracking_ = true;
}
