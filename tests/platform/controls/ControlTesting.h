#pragma once
// A fixture for the control tests: a headless screen, the standard control
// classes, and a recording popup window at (100, 100) that parents the
// controls and records the notifications they send.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/Bitmap.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/HeadlessDisplay.h"

namespace controltest {

using namespace platform;

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A visible child control of `parent` (0: the form) at `r`.
    HWND Make(const char* cls, const char* text, uint32_t style, RECT r, HWND parent = 0, LONG_PTR id = 0,
              uint32_t exStyle = 0);
    // The WM_COMMAND notification codes that `control` sent, in order.
    std::vector<uint16_t> Commands(HWND control) const;
    // WM_HSCROLL / WM_VSCROLL codes (and positions) sent by `control`.
    struct Scroll {
        UINT msg;
        uint16_t code;
        uint16_t pos;
        friend bool operator==(const Scroll&, const Scroll&) = default;
    };
    std::vector<Scroll> Scrolls(HWND control) const;
    std::vector<uint16_t> ScrollCodes(HWND control) const;

    // The client area of a window as it shows on the screen.
    struct Picture {
        int width = 0, height = 0;
        std::vector<COLORREF> pixels;
        COLORREF At(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
        bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
        friend bool operator==(const Picture&, const Picture&) = default;
    };
    Picture Snapshot(HWND hwnd);
    // How many pixels of the client area rectangle `r` have exactly `color`.
    int CountColor(HWND hwnd, RECT r, COLORREF color);
    // How many pixels of `r` have no channel brighter than `level` (ink of
    // anti-aliased text).
    int CountDarker(HWND hwnd, RECT r, int level);

    headless::Display display;
    testwin::Recorder log;
    HWND form = 0;
};

}  // namespace controltest
