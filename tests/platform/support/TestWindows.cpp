/*
 * Gives the platform tests windows whose messages can be recorded, whose colour can be set and
 * whose answers can be fixed in advance. TestProc notes each message in the living Recorder, if
 * there is one, then paints, gives a preset answer or passes the message on. The recorder and the
 * answers are reached through globals, because a window procedure takes no argument of the test's
 * own. ClassName registers the class on first use, and both window makers go through it.
 */
#include "tests/platform/support/TestWindows.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/gdi/Fill.h"
#include "platform/gdi/SysColors.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Geometry.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowTree.h"

namespace testwin {

namespace {

Recorder* gRecorder = nullptr;
std::map<std::pair<HWND, UINT>, LRESULT> gAnswers;

LRESULT TestProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (gRecorder) gRecorder->events.push_back(Event{hwnd, msg, wParam, lParam});
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // The property holds the colour plus one, since 0 means that no fill was set; black,
        // colour 0, is kept as 1.
        if (const LONG_PTR fill = GetPropA(hwnd, "fill")) {
            RECT client;
            GetClientRect(hwnd, &client);
            FillSolidRect(dc, client, COLORREF(fill - 1));
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    // WM_PAINT has returned above, so a preset answer has no effect on it.
    if (auto it = gAnswers.find({hwnd, msg}); it != gAnswers.end()) return it->second;
    // A destroyed window's answers are dropped, so a later window that gets the same handle value
    // does not inherit them.
    if (msg == WM_NCDESTROY) std::erase_if(gAnswers, [&](const auto& a) { return a.first.first == hwnd; });
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

Recorder::Recorder() { gRecorder = this; }
Recorder::~Recorder() { gRecorder = nullptr; }

std::vector<UINT> Recorder::Of(HWND hwnd, std::initializer_list<UINT> only) const {
    std::vector<UINT> out;
    for (const Event& e : events) {
        if (e.hwnd != hwnd) continue;
        // An empty list lets every message through, unlike in Sequence, where it matches none.
        if (only.size() && std::find(only.begin(), only.end(), e.msg) == only.end()) continue;
        out.push_back(e.msg);
    }
    return out;
}

std::vector<std::pair<HWND, UINT>> Recorder::Sequence(std::initializer_list<UINT> only) const {
    std::vector<std::pair<HWND, UINT>> out;
    for (const Event& e : events)
        if (std::find(only.begin(), only.end(), e.msg) != only.end()) out.emplace_back(e.hwnd, e.msg);
    return out;
}

// Searches from the newest event back. The pointer goes into events, so it holds only until the
// next message is recorded or the record is cleared.
const Event* Recorder::Last(HWND hwnd, UINT msg) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (it->hwnd == hwnd && it->msg == msg) return &*it;
    return nullptr;
}

int Recorder::Count(HWND hwnd, UINT msg) const {
    return int(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.hwnd == hwnd && e.msg == msg; }));
}

const char* ClassName() {
    static const bool registered = [] {
        WNDCLASSA wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = TestProc;
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = "VvTestWindow";
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
    return "VvTestWindow";
}

HWND MakeTop(RECT r, uint32_t style, uint32_t exStyle) {
    return CreateWindowExA(exStyle, ClassName(), "Top", style, r.left, r.top, Width(r), Height(r), 0, 0);
}

HWND MakeChild(HWND parent, RECT r, uint32_t style, LONG_PTR id) {
    return CreateWindowExA(0, ClassName(), "Child", style, r.left, r.top, Width(r), Height(r), parent, id);
}

void SetFill(HWND hwnd, COLORREF color) { SetPropA(hwnd, "fill", LONG_PTR(color) + 1); }

void SetAnswer(HWND hwnd, UINT msg, LRESULT answer) { gAnswers[{hwnd, msg}] = answer; }

}  // namespace testwin
