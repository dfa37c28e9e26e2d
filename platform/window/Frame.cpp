/*
 * Works out where the parts of a window's frame lie, then paints and hit-tests them from that one
 * layout, so what is drawn and what is clicked agree. LayoutOf measures from the window's top-left
 * corner. DrawFrame goes from the outside in: outer frame, caption, then the sunken edges.
 * FrameHitTest turns the screen point into the same coordinates and tries the client area, the
 * close button, the caption and last the borders.
 */
#include "platform/window/Frame.h"

#include "platform/gdi/Edge.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/SysColors.h"
#include "platform/text/DrawText.h"
#include "platform/text/Font.h"
#include "platform/text/TextOut.h"
#include "platform/window/Layout.h"
#include "platform/window/Messages.h"
#include "platform/window/Metrics.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowState.h"

namespace platform {

namespace {

// Where the parts of the frame lie, in window coordinates.
struct FrameLayout {
    RECT window{};
    int frame = 0;  // outer frame width
    bool sizing = false;
    bool caption = false;
    RECT captionBar{};   // without the separating line below it
    RECT closeButton{};  // empty without WS_SYSMENU
    RECT client{};
};

FrameLayout LayoutOf(const Window& w) {
    FrameLayout f;
    const RECT r = ScreenRectOf(w);
    f.window = RECT{0, 0, Width(r), Height(r)};
    f.sizing = (w.style & WS_THICKFRAME) != 0;
    // Only the dialog frame bit is passed on, so this is the width of the outer frame without the
    // sunken edges; `in` below is taken with all the extended styles.
    f.frame = NonClientInsets(w.style, w.exStyle & WS_EX_DLGMODALFRAME).left;
    f.caption = (w.style & WS_CAPTION) == WS_CAPTION;
    const RECT in = NonClientInsets(w.style, w.exStyle);
    f.client = RECT{in.left, in.top, f.window.right - in.right, f.window.bottom - in.bottom};
    if (f.caption) {
        // The top inset exceeds the left one by the caption and its separating line. With insets
        // of 4 left and 23 top the bar is 18 high: it covers rows 4 to 21, the line is row 22 and
        // the client area starts at 23.
        const int height = in.top - in.left - 1;
        f.captionBar = RECT{f.frame, f.frame, f.window.right - f.frame, f.frame + height};
        if (w.style & WS_SYSMENU) {
            // Leaves two pixels above, below and to the right of the button: a bar 18 high gets a
            // button 14 high and 16 wide.
            const int bh = height - 4;
            const int bw = bh + 2;
            f.closeButton = RECT{f.captionBar.right - 2 - bw, f.captionBar.top + 2, f.captionBar.right - 2,
                                 f.captionBar.top + 2 + bh};
        }
    }
    return f;
}

// Draws rings one pixel wide, each a step further in, from `from` up to but not including `to`.
// From 2 to 4 paints the third and fourth pixel of the border; from 2 to 2 paints nothing.
void FillRing(HDC dc, const RECT& outer, int from, int to, COLORREF color) {
    for (int i = from; i < to; ++i) {
        const RECT r = Inflate(outer, -i, -i);
        FillSolidRect(dc, RECT{r.left, r.top, r.right, r.top + 1}, color);
        FillSolidRect(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
        FillSolidRect(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
        FillSolidRect(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
    }
}

void DrawCloseButton(HDC dc, RECT button) {
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HPEN old = SelectObject(dc, pen);
    // Four pixels stay free above and below: a button of 16 by 14 gets a cross of 6 by 6, starting
    // 5 pixels in from the left.
    const int size = Height(button) - 8;
    const int x = button.left + (Width(button) - size) / 2;
    const int y = button.top + 4;
    for (int dx = 0; dx < 2; ++dx) {  // two pixels wide
        MoveToEx(dc, x + dx, y, nullptr);
        LineTo(dc, x + dx + size, y + size);
        // LineTo leaves out its end point, so this stroke starts at size - 1 and aims one pixel
        // past the left side to cover the same columns as the first.
        MoveToEx(dc, x + dx + size - 1, y, nullptr);
        LineTo(dc, x + dx - 1, y + size);
    }
    // A pen must be out of the device context before it is deleted; the font in DrawCaption
    // follows the same rule.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void DrawCaption(HDC dc, const Window& w, const FrameLayout& f) {
    // Activation belongs to top-level windows, so a child with a caption takes the colour of its
    // root.
    const bool active = Wstate().Active() == RootOf(const_cast<Window&>(w)).handle;
    FillSolidRect(dc, f.captionBar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    const RECT line{f.captionBar.left, f.captionBar.bottom, f.captionBar.right, f.captionBar.bottom + 1};
    FillSolidRect(dc, line, GetSysColor(COLOR_BTNFACE));
    RECT text = f.captionBar;
    text.left += 3;
    if (!IsRectEmpty(f.closeButton)) text.right = f.closeButton.left - 2;
    // A negative height asks for the character height, without the internal leading.
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HFONT oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX shows an ampersand in the title as it is, not as an underline.
    DrawTextA(dc, w.text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    if (!IsRectEmpty(f.closeButton)) DrawCloseButton(dc, f.closeButton);
}

}  // namespace

void DrawFrame(HWND hwnd, HDC dc) {
    Window* w = Wstate().Find(hwnd);
    if (!w || !dc) return;
    const FrameLayout f = LayoutOf(*w);
    RECT r = f.window;
    if (f.frame >= 2) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
        const int border = f.sizing ? COLOR_ACTIVEBORDER : COLOR_BTNFACE;
        // The raised edge already fills the outer two pixels, so the ring starts at 2; a frame of
        // 2 has nothing left to fill.
        FillRing(dc, f.window, 2, f.frame, GetSysColor(border));
    } else if (f.frame == 1) {
        FillRing(dc, f.window, 0, 1, GetSysColor(COLOR_WINDOWFRAME));
    }
    if (f.caption) DrawCaption(dc, *w, f);
    RECT edge = RECT{f.frame, f.caption ? f.captionBar.bottom + 1 : f.frame, f.window.right - f.frame,
                     f.window.bottom - f.frame};
    // BF_ADJUST shrinks `edge`, so a static edge on the same window is drawn inside the client
    // edge, not over it.
    if (w->exStyle & WS_EX_CLIENTEDGE) DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (w->exStyle & WS_EX_STATICEDGE) DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
}

LRESULT FrameHitTest(HWND hwnd, POINT screen) {
    Window* w = Wstate().Find(hwnd);
    if (!w) return HTNOWHERE;
    const RECT r = ScreenRectOf(*w);
    const POINT p{screen.x - r.left, screen.y - r.top};
    const FrameLayout f = LayoutOf(*w);
    if (!PtInRect(f.window, p)) return HTNOWHERE;
    if (PtInRect(f.client, p)) return HTCLIENT;
    // The button lies within the caption bar, so it has to be tested first. Without a system menu
    // its rectangle is empty and holds no point.
    if (PtInRect(f.closeButton, p)) return HTCLOSE;
    if (PtInRect(f.captionBar, p)) return HTCAPTION;
    if (!f.sizing) return HTBORDER;
    // Corners reach along the sides further than the frame is wide, to be easier to grab. If the
    // frame is 4 and the corner 18, the point (10, 2) gives HTTOPLEFT, while (30, 2) in a wide
    // window gives HTTOP.
    const int corner = kCaptionHeight;
    const bool left = p.x < f.frame, right = p.x >= f.window.right - f.frame;
    const bool top = p.y < f.frame, bottom = p.y >= f.window.bottom - f.frame;
    const bool nearLeft = p.x < corner, nearRight = p.x >= f.window.right - corner;
    const bool nearTop = p.y < corner, nearBottom = p.y >= f.window.bottom - corner;
    if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
    // Still inside the window but on no side: the line under the caption, or a sunken edge.
    return HTBORDER;
}

}  // namespace platform
