// Sent and posted messages, the blocking loop and what wakes it, timers,
// and the end of the loop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/HeadlessBackend.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/support/TestWindows.h"
#include "tests/support/Blocked.h"
#include "tests/support/HeadlessDisplay.h"

using namespace platform;
using testwin::MakeTop;

namespace {

// Exercises the message queue from both sides: tests post or send messages and set timers, then
// pump the loop and compare what arrived, in which order and on which thread. Nothing posted is
// delivered until the test's own thread runs the loop, through RunUntilIdle, RunUntil,
// RunMessageLoop or a direct GetMessageA. The waiting tests also read the backend's sleep counter,
// to show that an idle loop really sleeps.
class MessageLoop : public ::testing::Test {
protected:
    headless::Display display;
    testwin::Recorder log;
    // Declared last, so the window is created after the display it needs and the recorder that
    // logs it.
    HWND top = MakeTop(RECT{0, 0, 100, 100}, WS_POPUP);
};

// Numbers above WM_APP belong to the application, so no system message can be counted by mistake.
constexpr UINT kFirst = WM_APP + 1;
constexpr UINT kSecond = WM_APP + 2;
constexpr UINT kNested = WM_APP + 3;

}  // namespace

TEST_F(MessageLoop, SentMessagesRunAtOncePostedOnesWhenTheLoopTakesThemInOrder) {
    log.Clear();
    EXPECT_TRUE(PostMessageA(top, kFirst, 1, 0));
    EXPECT_TRUE(PostMessageA(top, kSecond, 2, 0));
    SendMessageA(top, kNested, 3, 0);
    // The sent message has already run, although it came last; the two posted ones still wait for
    // the loop.
    EXPECT_EQ(log.Of(top, {kFirst, kSecond, kNested}), (std::vector<UINT>{kNested}));
    display.RunUntilIdle();
    EXPECT_EQ(log.Of(top, {kFirst, kSecond, kNested}), (std::vector<UINT>{kNested, kFirst, kSecond}));
    EXPECT_EQ(log.Last(top, kSecond)->wParam, 2u);
}

TEST_F(MessageLoop, SendMessageReturnsTheProceduresAnswerAndPostingToNoWindowFails) {
    testwin::SetAnswer(top, kFirst, 42);
    EXPECT_EQ(SendMessageA(top, kFirst, 0, 0), 42);
    EXPECT_EQ(SendMessageA(0x7FFFFFF0, kFirst, 0, 0), 0);
    EXPECT_FALSE(PostMessageA(0x7FFFFFF0, kFirst, 0, 0));
    // A message posted before its window went is dropped, not delivered.
    PostMessageA(top, kSecond, 0, 0);
    DestroyWindow(top);
    // Cleared after the destruction, whose own messages would otherwise fill the log.
    log.Clear();
    display.RunUntilIdle();
    EXPECT_TRUE(log.events.empty());
}

TEST_F(MessageLoop, PeekAndGetHonourTheWindowAndRangeFilters) {
    const HWND other = MakeTop(RECT{0, 0, 10, 10}, WS_POPUP);
    PostMessageA(other, kFirst, 0, 0);
    PostMessageA(top, kSecond, 0, 0);
    MSG msg;
    // The message for the other window is first in the queue, so finding kSecond proves the window
    // filter. PM_NOREMOVE leaves it there for the GetMessageA below.
    ASSERT_TRUE(PeekMessageA(&msg, top, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, kSecond);
    // Equal bounds let through just this one message.
    ASSERT_TRUE(PeekMessageA(&msg, 0, kFirst, kFirst, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, other);
    ASSERT_TRUE(GetMessageA(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, kSecond);
    // Both messages have been taken by now, so even a range that covers them finds nothing.
    EXPECT_FALSE(PeekMessageA(&msg, 0, WM_APP, WM_APP + 10, PM_REMOVE));
}

TEST_F(MessageLoop, QuitEndsTheLoopAfterTheMessagesPostedBeforeIt) {
    PostMessageA(top, kFirst, 0, 0);
    PostQuitMessage(7);
    PostMessageA(top, kSecond, 0, 0);
    log.Clear();
    EXPECT_EQ(RunMessageLoop(), 7);
    // Posted messages come before the quit request, whenever they were posted.
    EXPECT_EQ(log.Of(top, {kFirst, kSecond}), (std::vector<UINT>{kFirst, kSecond}));
}

TEST_F(MessageLoop, ABlockedLoopSleepsUntilAnotherThreadPostsAndThenWakes) {
    display.RunUntilIdle();
    const int sleepsBefore = display.Backend().SleepCount();
    std::atomic<bool> posted{false};
    // Taken here, on the GUI thread; inside the lambda the same call would name the poster thread.
    const pid_t gui = testsupport::ThreadId();
    std::thread poster([&] {
        // Posts once the GUI thread sleeps in GetMessageA.
        testsupport::WaitUntil([gui] { return testsupport::Blocked(gui); });
        // Set before the post, so it must be true by the time GetMessageA returns with the
        // message.
        posted = true;
        PostMessageA(top, kFirst, 9, 0);
    });
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, 0, 0, 0));
    poster.join();
    EXPECT_TRUE(posted);
    EXPECT_EQ(msg.message, kFirst);
    EXPECT_EQ(msg.wParam, 9u);
    // One sleep (perhaps a spurious second), not a busy loop.
    EXPECT_LE(display.Backend().SleepCount() - sleepsBefore, 2);
}

TEST_F(MessageLoop, SendMessageFromAnotherThreadRunsOnTheGuiThread) {
    // Static, because a window procedure is a plain function and cannot capture a local.
    static std::thread::id sRanOn;
    struct Probe {
        static LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
            if (m == kFirst) {
                sRanOn = std::this_thread::get_id();
                return LRESULT(w * 2);
            }
            return DefWindowProcA(h, m, w, l);
        }
    };
    WNDCLASSA wc;
    wc.lpfnWndProc = Probe::Proc;
    wc.lpszClassName = "CrossThreadProbe";
    RegisterClassA(&wc);
    const HWND probe = CreateWindowExA(0, "CrossThreadProbe", "", WS_POPUP, 0, 0, 1, 1, 0, 0);
    // A default id stands for no thread, so any other value shows that the procedure has run.
    sRanOn = std::thread::id();
    std::atomic<LRESULT> answer{0};
    // The sender waits inside SendMessageA until this thread has answered. The loop must therefore
    // run before the join, or both threads would wait for each other.
    std::thread sender([&] { answer = SendMessageA(probe, kFirst, 21, 0); });
    // The condition is checked on the same thread that runs the procedure, so sRanOn needs no
    // lock.
    EXPECT_TRUE(display.RunUntil([&] { return sRanOn != std::thread::id(); }, 5000));
    sender.join();
    EXPECT_EQ(answer.load(), 42);
    EXPECT_EQ(sRanOn, std::this_thread::get_id());
}

TEST_F(MessageLoop, TimersTickThroughTheLoopUntilKilled) {
    ASSERT_EQ(SetTimer(top, 5, 10, nullptr), 5u);
    log.Clear();
    EXPECT_TRUE(display.RunUntil([&] { return log.Count(top, WM_TIMER) >= 3; }, 5000));
    EXPECT_EQ(log.Last(top, WM_TIMER)->wParam, 5u);
    EXPECT_TRUE(KillTimer(top, 5));
    // The second kill finds no such timer any more and says so.
    EXPECT_FALSE(KillTimer(top, 5));
    // Runs off any tick still waiting before the log is cleared, so that the final count of 0
    // speaks only of the time after the kill.
    display.RunUntilIdle();
    log.Clear();
    // A timer of three times the killed one's period, on another window:
    // by its second tick the killed one would have ticked several times.
    const HWND later = testwin::MakeChild(top, RECT{0, 0, 10, 10});
    ASSERT_EQ(SetTimer(later, 6, 30, nullptr), 6u);
    EXPECT_TRUE(display.RunUntil([&] { return log.Count(later, WM_TIMER) >= 2; }, 5000));
    EXPECT_TRUE(KillTimer(later, 6));
    EXPECT_EQ(log.Count(top, WM_TIMER), 0);
    EXPECT_EQ(SetTimer(0x7FFFFFF0, 1, 10, nullptr), 0u) << "no such window";
}

TEST_F(MessageLoop, ATimerWithAProcedureCallsItAndNotTheWindow) {
    static int sCalls;
    // Reset by hand, since a static keeps its value when the test is repeated in one process.
    sCalls = 0;
    // Without a window the caller does not choose the id, so the returned one has to be kept for
    // KillTimer. The count is static because only a lambda without captures converts to a timer
    // procedure.
    const uintptr_t id = SetTimer(0, 0, 10, [](HWND, UINT, uintptr_t, DWORD) { ++sCalls; });
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(display.RunUntil([] { return sCalls >= 2; }, 5000));
    KillTimer(0, id);
}

TEST_F(MessageLoop, AnIdleLoopWaitsForTheNextTimerInsteadOfSpinning) {
    // Empties the queue first, so that only the timer can end the wait below.
    display.RunUntilIdle();
    SetTimer(top, 1, 200, nullptr);
    const int before = display.Backend().SleepCount();
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_TIMER);
    // A loop that polled through the 200 ms in short naps would pass this limit at once.
    EXPECT_LE(display.Backend().SleepCount() - before, 2);
    KillTimer(top, 1);
}
