/*
 * Works out frame and caption sizes from window styles and answers metric queries from the same
 * constants. AdjustWindowRectEx builds on NonClientInsets, so both agree on where the client area
 * lies.
 */
#include "platform/window/Metrics.h"

#include "platform/window/CurrentBackend.h"
#include "platform/window/Styles.h"

namespace platform {

RECT NonClientInsets(uint32_t style, uint32_t exStyle) {
    int frame = 0;
    // Only one of these frames applies, the thickest first. WS_CAPTION contains the bits of
    // WS_BORDER and WS_DLGFRAME, so a plain captioned window gets 3, not 3 + 1. The edges below
    // are added on top.
    if (style & WS_THICKFRAME) frame = kSizingFrame;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) frame = kFixedFrame;
    else if (style & WS_BORDER) frame = kBorder;
    if (exStyle & WS_EX_CLIENTEDGE) frame += kEdge;
    if (exStyle & WS_EX_STATICEDGE) frame += kBorder;
    int caption = 0;
    // WS_CAPTION is two bits; a border alone must not count as a caption.
    if ((style & WS_CAPTION) == WS_CAPTION)
        caption = (exStyle & WS_EX_TOOLWINDOW) ? kSmallCaptionHeight : kCaptionHeight;
    // WS_OVERLAPPEDWINDOW gives frame 4 and caption 19, so {4, 23, 4, 4}.
    return RECT{frame, frame + caption, frame, frame};
}

bool AdjustWindowRectEx(RECT* rect, uint32_t style, bool menu, uint32_t exStyle) {
    if (!rect) return false;
    (void)menu;  // windows here have no menu bars
    const RECT in = NonClientInsets(style, exStyle);
    // With those insets a client rectangle {0, 0, 100, 50} becomes {-4, -23, 104, 54}.
    rect->left -= in.left;
    rect->top -= in.top;
    rect->right += in.right;
    rect->bottom += in.bottom;
    return true;
}

int GetSystemMetrics(int index) {
    const SIZE screen = CurrentBackend().ScreenSize();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return screen.cx;
    case SM_CYSCREEN: return screen.cy;
    // The screen less one caption: 768 gives 749.
    case SM_CYFULLSCREEN: return screen.cy - kCaptionHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CYCAPTION: return kCaptionHeight;
    case SM_CYSMCAPTION: return kSmallCaptionHeight;
    case SM_CXBORDER:
    case SM_CYBORDER: return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return kFixedFrame;
    case SM_CXFRAME:
    case SM_CYFRAME: return kSizingFrame;
    case SM_CXEDGE:
    case SM_CYEDGE: return kEdge;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXSIZE:
    case SM_CYSIZE: return kCaptionButton + 2;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return kDoubleClickBox;
    default: return 0;
    }
}

uint32_t GetDoubleClickTime() { return kDoubleClickTime; }

}  // namespace platform
