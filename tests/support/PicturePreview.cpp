/*
 * Opens a popup window whose procedure copies a bitmap to the screen on WM_PAINT. The procedure is
 * a plain function, so it finds the bitmap through gPicture, which is set before the visible
 * window is created and cleared once it is destroyed.
 */
#include "tests/support/PicturePreview.h"

#include "platform/gdi/Blit.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"

namespace testsupport {

namespace {

using namespace platform;

constexpr const char* kClass = "VvPicturePreview";
constexpr int kBlock = 16;

// The picture of the preview alive, painted by its window.
const Bitmap* gPicture = nullptr;

LRESULT PictureProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (gPicture) DrawBitmap(dc, *gPicture, 0, 0);
        // Begin and end stay paired even with no picture; BeginPaint validates the window, without
        // which WM_PAINT would keep coming.
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

PicturePreview::PicturePreview() : picture_(11 * kBlock, 9 * kBlock) {
    WNDCLASSA wc;  // a second registration is refused, which is fine
    wc.lpfnWndProc = &PictureProc;
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    gPicture = &picture_;
    window_ = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 40, 30, 11 * kBlock, 9 * kBlock, 0, 0);
}

PicturePreview::~PicturePreview() {
    DestroyWindow(window_);
    gPicture = nullptr;
}

void PicturePreview::SetBlock(int x, int y, COLORREF color) {
    // Block (2, 1) fills x 32 to 47 and y 16 to 31. Only the bitmap changes; no repaint is
    // requested here.
    for (int py = 0; py < kBlock; ++py)
        for (int px = 0; px < kBlock; ++px) picture_.SetPixelAt(x * kBlock + px, y * kBlock + py, color);
}

}  // namespace testsupport
