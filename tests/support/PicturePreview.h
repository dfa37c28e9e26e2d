#pragma once
// A stand-in for the preview panel of the main window, for the sampling
// tests and benchmark: a visible popup window at (40, 30) of the screen,
// 176 × 144 like the camera picture, that paints a fixed picture of its
// own. The picture is 11 × 9 blocks of 16 × 16 pixels, one colour per
// block, as the frame sampler cuts it. One at a time.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/window/WindowTypes.h"

namespace testsupport {

class PicturePreview {
public:
    PicturePreview();
    ~PicturePreview();
    PicturePreview(const PicturePreview&) = delete;
    PicturePreview& operator=(const PicturePreview&) = delete;

    platform::HWND Window() const { return window_; }
    // Paints block (x, y), 0 <= x < 11, 0 <= y < 9, in one colour. The
    // window shows it when it paints next.
    void SetBlock(int x, int y, platform::COLORREF color);

private:
    platform::Bitmap picture_;
    platform::HWND window_ = 0;
};

}  // namespace testsupport
