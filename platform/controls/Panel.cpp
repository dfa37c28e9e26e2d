/*
 * Runs the panel window class. PanelProc creates one PanelWindow per handle at WM_NCCREATE,
 * deletes it at WM_NCDESTROY and passes the messages in between to Dispatch. Dispatch handles
 * painting, the children's colour requests and the look messages itself, then offers the rest to
 * HandleCommonMessage and finally to DefWindowProcA. Painting and the replies to children both
 * take the background from PanelColor, so the two agree.
 */
#include "platform/controls/Panel.h"

#include <memory>
#include <string>

#include "platform/controls/ControlSupport.h"
#include "platform/controls/PanelPaint.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Geometry.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"

namespace platform {

namespace {

struct PanelWindow {
    ControlLookBase look;
    PANELLOOK panel;
    std::unique_ptr<Brush> childBrush;  // answers the children's WM_CTLCOLOR*
};

// The panel colour as painted last; the children's brush follows it.
COLORREF PanelColor(HWND hwnd, const PanelWindow& p, HDC dc, bool* transparent) {
    const PaintColors colors = ResolveColors(hwnd, dc, WM_CTLCOLORSTATIC, p.look);
    if (transparent) *transparent = colors.transparent;
    return colors.background;
}

void Paint(HWND hwnd, PanelWindow& p) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    const std::string caption = GetWindowTextString(hwnd);
    PanelPicture picture;
    GetClientRect(hwnd, &picture.client);
    picture.look = p.panel;
    picture.color = PanelColor(hwnd, p, dc, &picture.transparent);
    // Read after PanelColor, which hands dc to ResolveColors, so that a text colour set there is
    // picked up. A colour in the panel's own look overrides it.
    picture.textColor = GetTextColor(dc);
    if (p.look.text) picture.textColor = ResolveColor(*p.look.text);
    picture.caption = caption;
    picture.font = p.look.font;
    picture.enabled = IsWindowEnabled(hwnd);
    PaintPanel(dc, picture);
    EndPaint(hwnd, &ps);
}

LRESULT ChildColor(HWND hwnd, PanelWindow& p, WPARAM wParam) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    // The panel's colours are resolved on a scratch DC, so the child's DC receives just the
    // resulting text and background colours.
    HDC scratch = CreateCompatibleDC(nullptr);
    bool transparent = false;
    const COLORREF color = PanelColor(hwnd, p, scratch, &transparent);
    if (dc) SetTextColor(dc, GetTextColor(scratch));
    DeleteDC(scratch);
    // A transparent panel has no colour to give, so the child gets a hollow brush and its DC keeps
    // its background colour.
    if (transparent) return LRESULT(GetStockBrush(HOLLOW_BRUSH));
    // The reply points to a brush the panel owns. It is reused while the colour stays the same; a
    // new colour frees the old brush, so an earlier reply must not be kept.
    if (!p.childBrush || p.childBrush->Color() != color) p.childBrush = std::make_unique<Brush>(color);
    if (dc) SetBkColor(dc, color);
    return LRESULT(p.childBrush.get());
}

// A null lParam is tolerated: PM_SETLOOK then keeps the old look but still repaints, and
// PM_GETCONTENTRECT answers 0.
LRESULT LookMessage(HWND hwnd, PanelWindow& p, UINT msg, LPARAM lParam) {
    switch (msg) {
    case PM_SETLOOK:
        if (const auto* look = reinterpret_cast<const PANELLOOK*>(lParam)) p.panel = *look;
        Repaint(hwnd);
        return 1;
    case PM_GETLOOK:
        if (auto* out = reinterpret_cast<PANELLOOK*>(lParam)) *out = p.panel;
        return 1;
    default: {  // PM_GETCONTENTRECT
        auto* out = reinterpret_cast<RECT*>(lParam);
        if (!out) return 0;
        RECT client;
        GetClientRect(hwnd, &client);
        // The negative amounts shrink the rectangle: with an inset of 3, a client of 200 by 100
        // gives 3, 3, 197, 97.
        const int32_t inset = PanelInset(p.panel);
        *out = Inflate(client, -inset, -inset);
        return 1;
    }
    }
}

LRESULT Dispatch(HWND hwnd, PanelWindow& p, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd, p); return 0;
    case WM_SIZE: Repaint(hwnd); return 0;
    case WM_SETTEXT: {
        // The new caption must be stored before the repaint, because Paint reads it back from the
        // window.
        const LRESULT r = DefWindowProcA(hwnd, msg, wParam, lParam);
        Repaint(hwnd);
        return r;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORDLG: return ChildColor(hwnd, p, wParam);
    case PM_SETLOOK:
    case PM_GETLOOK:
    case PM_GETCONTENTRECT: return LookMessage(hwnd, p, msg, lParam);
    default: break;
    }
    LRESULT result = 0;
    if (HandleCommonMessage(hwnd, p.look, msg, wParam, lParam, &result)) return result;
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT PanelProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* p = new PanelWindow;
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        // A creation parameter, when given, must point to a PANELLOOK; it is copied, so the
        // caller's may go away afterwards.
        if (cs && cs->lpCreateParams) p->panel = *static_cast<const PANELLOOK*>(cs->lpCreateParams);
        AttachState(hwnd, p);
    }
    auto* p = StateOf<PanelWindow>(hwnd);
    // Messages that come before WM_NCCREATE or after WM_NCDESTROY find no state and get the
    // default handling.
    if (!p) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        // Detached before the delete, so a later message on this handle cannot reach the freed
        // record.
        AttachState(hwnd, nullptr);
        delete p;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    return Dispatch(hwnd, *p, msg, wParam, lParam);
}

}  // namespace

bool RegisterPanelClass() { return RegisterControlClass(kPanelClass, PanelProc, CS_DBLCLKS | CS_GLOBALCLASS, 0); }

}  // namespace platform
