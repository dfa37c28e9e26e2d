/*
 * Creates a form with visible child controls on it, then turns two sources, the messages recorded
 * in the log and the pixels on the headless screen, into values a test can compare. SetUp has to
 * run before Make, since a control without a given parent is placed on `form`. The notification
 * queries filter one shared log by the control handle in lParam, so clearing it restarts them
 * together. The pixel counters each take one Snapshot and count inside it, in client coordinates.
 */
#include "tests/platform/controls/ControlTesting.h"

#include "platform/controls/Controls.h"
#include "platform/window/Geometry.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTree.h"

namespace controltest {

void ControlTest::SetUp() {
    ASSERT_TRUE(RegisterStandardControls());
    form = testwin::MakeTop(RECT{100, 100, 500, 400}, WS_POPUP | WS_VISIBLE);
    ASSERT_NE(form, 0);
    // Pending creation messages are run before the log is cleared; the other way round they would
    // show up in the test's own record.
    display.RunUntilIdle();
    log.Clear();
}

HWND ControlTest::Make(const char* cls, const char* text, uint32_t style, RECT r, HWND parent, LONG_PTR id,
                       uint32_t exStyle) {
    // Callers give just the control's own styles. The rectangle holds edges while the call wants a
    // size: {10, 10, 90, 35} becomes 80 by 25 at (10, 10).
    const HWND hwnd = CreateWindowExA(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, Width(r),
                                      Height(r), parent ? parent : form, id);
    display.RunUntilIdle();
    return hwnd;
}

std::vector<uint16_t> ControlTest::Commands(HWND control) const {
    std::vector<uint16_t> codes;
    for (const auto& e : log.events)
        if (e.msg == WM_COMMAND && HWND(e.lParam) == control) codes.push_back(HIWORD(e.wParam));
    return codes;
}

std::vector<ControlTest::Scroll> ControlTest::Scrolls(HWND control) const {
    std::vector<Scroll> out;
    for (const auto& e : log.events)
        if ((e.msg == WM_HSCROLL || e.msg == WM_VSCROLL) && HWND(e.lParam) == control)
            out.push_back(Scroll{e.msg, LOWORD(e.wParam), HIWORD(e.wParam)});
    return out;
}

std::vector<uint16_t> ControlTest::ScrollCodes(HWND control) const {
    std::vector<uint16_t> codes;
    for (const Scroll& s : Scrolls(control)) codes.push_back(s.code);
    return codes;
}

// Pixels are stored row by row, as Picture::At indexes them. Places off the screen get CLR_INVALID
// instead of being skipped, which keeps the vector at width times height.
ControlTest::Picture ControlTest::Snapshot(HWND hwnd) {
    RECT client;
    GetClientRect(hwnd, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    const Bitmap& screen = display.Screen();
    Picture out{Width(client), Height(client), {}};
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels.push_back(
                screen.Contains(origin.x + x, origin.y + y) ? screen.PixelAt(origin.x + x, origin.y + y) : CLR_INVALID);
    return out;
}

int ControlTest::CountColor(HWND hwnd, RECT r, COLORREF color) {
    const Picture shot = Snapshot(hwnd);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += shot.Contains(x, y) && shot.At(x, y) == color;
    return n;
}

}  // namespace controltest

namespace controltest {

int ControlTest::CountDarker(HWND hwnd, RECT r, int level) {
    const Picture shot = Snapshot(hwnd);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            if (!shot.Contains(x, y)) continue;
            const COLORREF c = shot.At(x, y);
            // All three channels must be at or below `level`, so a pure red pixel does not count
            // as dark.
            n += GetRValue(c) <= level && GetGValue(c) <= level && GetBValue(c) <= level;
        }
    return n;
}

}  // namespace controltest
