// The window system as the GUI thread a hand-off goes to: its message loops
// serve the calls, and clearing its queue releases a waiting worker.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/os/GuiHandoff.h"
#include "platform/os/Thread.h"
#include "platform/window/GuiCallQueue.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowSystem.h"
#include "tests/support/Blocked.h"
#include "tests/support/HeadlessDisplay.h"

using namespace platform;

namespace {

class GuiHandoffToWindowSystem : public ::testing::Test {
protected:
    headless::Display display;
    GuiHandoff handoff{&WindowSystemGuiThread()};
};

}  // namespace

TEST_F(GuiHandoffToWindowSystem, HandOffsAreServedInsideAnyGetMessageLoop) {
    // A modal loop (a message box) is a plain GetMessageA loop: it serves
    // hand-offs while it waits for its messages.
    std::atomic<int> served{0};
    std::atomic<bool> onGuiThread{true};
    Thread worker([&](Thread& self) {
        for (int i = 0; i < 3; ++i) {
            handoff.Run([&] {
                ++served;
                if (!WindowSystemGuiThread().IsCurrent()) onGuiThread = false;
                PostMessageA(0, WM_NULL, 0, 0);  // lets GetMessageA return
            });
            self.Sleep(1);
        }
    });
    worker.Start();
    MSG msg;
    while (served < 3 && GetMessageA(&msg, 0, 0, 0)) TranslateAndDispatch(msg);
    worker.Join();
    EXPECT_EQ(served, 3);
    EXPECT_TRUE(onGuiThread);
}

TEST_F(GuiHandoffToWindowSystem, ResettingTheWindowSystemReleasesAWaitingWorkerWithoutRunningIt) {
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    Thread worker([&](Thread&) { result = handoff.Run([&] { ran = true; }) ? 1 : 0; });
    worker.Start();
    ASSERT_TRUE(testsupport::WaitUntil([] { return Ws().Queue().HasCalls(); }));
    Ws().Reset();
    worker.Join();  // would hang if the queued call kept its waiter
    EXPECT_EQ(result, 0);
    display.RunUntilIdle();
    EXPECT_FALSE(ran);
}
