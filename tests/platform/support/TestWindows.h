#pragma once
// Windows for the platform tests: a class whose procedure records every
// message it receives and paints its client area in a colour of the
// test's choosing, and helpers to read the record.

#include <initializer_list>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowTypes.h"

namespace testwin {

using namespace platform;

struct Event {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Records the messages of test windows while it lives (one at a time).
class Recorder {
public:
    Recorder();
    ~Recorder();
    std::vector<Event> events;

    void Clear() { events.clear(); }
    // The messages one window received, restricted to `only` when given.
    std::vector<UINT> Of(HWND hwnd, std::initializer_list<UINT> only = {}) const;
    // Every recorded message of the listed kinds as (window, message).
    std::vector<std::pair<HWND, UINT>> Sequence(std::initializer_list<UINT> only) const;
    // The last message of that kind a window received; null when none.
    const Event* Last(HWND hwnd, UINT msg) const;
    int Count(HWND hwnd, UINT msg) const;
};

// The class name of the recording windows ("VvTestWindow", CS_DBLCLKS,
// button-face background).
const char* ClassName();
// A visible overlapped window with a caption at `r` (screen coordinates).
HWND MakeTop(RECT r, uint32_t style = WS_OVERLAPPEDWINDOW | WS_VISIBLE, uint32_t exStyle = 0);
// A visible child at `r` in the parent's client coordinates.
HWND MakeChild(HWND parent, RECT r, uint32_t style = WS_CHILD | WS_VISIBLE, LONG_PTR id = 0);
// The window paints its whole client area in this colour from now on.
void SetFill(HWND hwnd, COLORREF color);
// The answer the window gives to one message from now on, instead of
// passing it to DefWindowProcA.
void SetAnswer(HWND hwnd, UINT msg, LRESULT answer);

}  // namespace testwin
