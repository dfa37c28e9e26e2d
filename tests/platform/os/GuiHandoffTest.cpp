// The synchronous hand-off from a worker thread to the GUI thread, and its
// cancellation, against a GUI thread of the test's own (the window
// system's is tested in tests/platform/window/GuiHandoffToWindowSystemTest).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/os/GuiHandoff.h"
#include "platform/os/Thread.h"
#include "tests/support/Blocked.h"
#include "tests/support/TestGuiThread.h"

using namespace platform;

namespace {

class GuiHandoffTest : public ::testing::Test {
protected:
    testsupport::TestGuiThread loop;
    GuiHandoff handoff{&loop};
    std::thread::id gui = std::this_thread::get_id();
};

}  // namespace

TEST_F(GuiHandoffTest, TheProcedureRunsOnTheGuiThreadWhileTheWorkerWaits) {
    std::atomic<pid_t> workerId{0};
    std::atomic<bool> procedureDone{false};
    std::atomic<bool> workerSawItDone{false};
    std::atomic<bool> returned{false};
    std::thread::id ranOn;
    std::atomic<bool> result{false};
    Thread worker([&](Thread&) {
        workerId = testsupport::ThreadId();
        result = handoff.Run([&] {
            ranOn = std::this_thread::get_id();
            // The worker is still inside Run: it has not come back.
            EXPECT_FALSE(returned);
            procedureDone = true;
        });
        workerSawItDone = procedureDone.load();
        returned = true;
    });
    worker.Start();
    // The call is queued and the worker sleeps: it waits for the GUI thread.
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return returned || (loop.HasCalls() && workerId != 0 && testsupport::Blocked(workerId)); }));
    EXPECT_FALSE(returned) << "Run came back before the GUI thread served it";
    EXPECT_TRUE(loop.RunUntil([&] { return ranOn == gui; }, 5000));
    worker.Join();
    EXPECT_TRUE(result);
    EXPECT_TRUE(workerSawItDone);
}

TEST_F(GuiHandoffTest, TheWorkerStaysBlockedWhileTheGuiThreadServesNothing) {
    std::atomic<pid_t> workerId{0};
    std::atomic<bool> returned{false};
    std::atomic<bool> ran{false};
    Thread worker([&](Thread&) {
        workerId = testsupport::ThreadId();
        handoff.Run([&] { ran = true; });
        returned = true;
    });
    worker.Start();
    // Nobody serves: the worker goes to sleep in Run, with its call queued;
    // a Run that came back would end the wait too, and fail below.
    ASSERT_TRUE(testsupport::WaitUntil(
        [&] { return returned || (loop.HasCalls() && workerId != 0 && testsupport::Blocked(workerId)); }));
    EXPECT_FALSE(returned);
    EXPECT_FALSE(ran);
    loop.RunUntil([&] { return ran.load(); }, 5000);
    worker.Join();
    EXPECT_TRUE(returned);
}

TEST_F(GuiHandoffTest, CancellingReleasesAWaitingWorkerThatCanThenBeJoined) {
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    Thread worker([&](Thread&) { result = handoff.Run([&] { ran = true; }) ? 1 : 0; });
    worker.Start();
    // The worker's call is queued; nobody serves it.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return loop.HasCalls(); }));
    handoff.Cancel();
    worker.Join();  // would hang if Cancel did not release the worker
    EXPECT_EQ(result, 0);
    loop.RunUntilIdle();
    EXPECT_FALSE(ran) << "a cancelled hand-off never runs, even when the loop comes later";
    // Later hand-offs return at once until Reset.
    EXPECT_FALSE(handoff.Run([&] { ran = true; }));
    handoff.Reset();
    EXPECT_TRUE(handoff.Run([&] { ran = true; })) << "on the GUI thread it runs at once";
    EXPECT_TRUE(ran);
}

TEST_F(GuiHandoffTest, CancellingFromInsideTheRunningProcedureLetsItFinish) {
    std::atomic<int> result{-1};
    std::atomic<bool> finished{false};
    Thread worker([&](Thread&) {
        result = handoff.Run([&] {
            handoff.Cancel();  // the owner stopping from inside the chain
            finished = true;
        })
                     ? 1
                     : 0;
    });
    worker.Start();
    loop.RunUntil([&] { return finished.load(); }, 5000);
    worker.Join();
    EXPECT_EQ(result, 1);
}

TEST(GuiHandoff, WithoutAGuiThreadAHandOffDoesNothing) {
    GuiHandoff handoff(nullptr);
    bool ran = false;
    EXPECT_FALSE(handoff.Run([&] { ran = true; }));
    std::atomic<int> result{-1};
    Thread worker([&](Thread&) { result = handoff.Run([&] { ran = true; }) ? 1 : 0; });
    worker.Start();
    worker.Join();  // would hang if the worker waited for a GUI thread
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(ran);
}
