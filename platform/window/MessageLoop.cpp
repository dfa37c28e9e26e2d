/*
 * Feeds the GUI thread's messages to the windows. GetMessageA, PeekMessageA and WaitMessage all go
 * through Fetch, which tries each source in turn and then either sleeps in the backend or gives
 * up. TranslateAndDispatch offers a fetched message to Tab navigation before it reaches a window
 * or timer procedure. Those procedures may start loops of their own, which draw on the same queue,
 * timers and screen.
 */
#include "platform/window/MessageLoop.h"

#include <chrono>

#include "platform/os/Time.h"
#include "platform/window/Compositor.h"
#include "platform/window/CurrentBackend.h"
#include "platform/window/GuiCallQueue.h"
#include "platform/window/Messages.h"
#include "platform/window/TabNavigation.h"
#include "platform/window/WindowState.h"
#include "platform/window/WindowSystem.h"

namespace platform {

namespace {

// Ignores the window and number filters of the fetch, so a quit request reaches a loop that asks
// for one window's messages only. With `remove` false the request stays pending.
bool TakeQuit(MSG& msg, bool remove) {
    int code = 0;
    const bool quit = remove ? Wstate().Queue().TakeQuit(code) : Wstate().Queue().PeekQuit(code);
    if (!quit) return false;
    msg = MSG{};
    msg.message = WM_QUIT;
    msg.wParam = WPARAM(code);
    msg.time = GetTickCount();
    return true;
}

// Finds the next message, serving calls and composing on the way. Without
// `mayWait` it looks once more after asking the backend for native input,
// then gives up.
bool Fetch(MSG& msg, HWND hwnd, UINT min, UINT max, bool remove, bool mayWait) {
    WindowState& state = Wstate();
    Compositor& screen = Ws().Screen();
    bool composed = false;
    bool polled = false;
    for (;;) {
        ServeGuiCalls();
        if (state.Queue().Take(msg, hwnd, min, max, remove)) return true;
        if (TakeQuit(msg, remove)) return true;
        if (!composed && screen.Dirty()) {
            // Once per fetch, so a window that keeps invalidating itself
            // cannot hold the loop here.
            screen.Compose();
            composed = true;
            // Painting runs window procedures, which may have posted messages; the queue is looked
            // at again before timers.
            continue;
        }
        const auto now = std::chrono::steady_clock::now();
        if (auto timer = state.Timers().TakeDue(hwnd, now, remove)) {
            msg = *timer;
            return true;
        }
        if (!mayWait) {
            if (polled) return false;
            CurrentBackend().WaitForEvents(0);
            polled = true;
            continue;
        }
        // A call may have arrived since ServeGuiCalls ran above; sleeping now could leave its
        // sender waiting.
        if (state.Queue().HasCalls()) continue;
        // Still dirty after this fetch's one composing: poll with no delay, so the next round can
        // compose again.
        const bool busy = screen.Dirty();
        CurrentBackend().WaitForEvents(busy ? 0 : state.Timers().MillisecondsToNext(now));
        composed = false;
    }
}

}  // namespace

bool GetMessageA(MSG* msg, HWND hwnd, UINT min, UINT max) {
    MSG m;
    // The result can be ignored: a fetch that may wait returns only once it has filled `m`.
    Fetch(m, hwnd, min, max, true, true);
    if (msg) *msg = m;
    return m.message != WM_QUIT;
}

bool PeekMessageA(MSG* msg, HWND hwnd, UINT min, UINT max, UINT removeFlags) {
    MSG m;
    if (!Fetch(m, hwnd, min, max, (removeFlags & PM_REMOVE) != 0, false)) return false;
    if (msg) *msg = m;
    return true;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    // A timer with its own procedure is called directly, before the window test, so it works with
    // hwnd 0 too.
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        const auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (msg->hwnd == 0) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

void WaitMessage() {
    MSG m;
    Fetch(m, 0, 0, 0, false, true);
}

void TranslateAndDispatch(const MSG& msg) {
    if (HandleTabNavigation(msg)) return;
    DispatchMessageA(&msg);
}

int RunMessageLoop() {
    MSG msg;
    while (GetMessageA(&msg, 0, 0, 0)) TranslateAndDispatch(msg);
    return int(msg.wParam);
}

bool PumpMessages(int* quitCode) {
    MSG msg;
    // Messages handled here may post more, and those are taken in the same run.
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            if (quitCode) *quitCode = int(msg.wParam);
            return false;
        }
        TranslateAndDispatch(msg);
    }
    return true;
}

}  // namespace platform
