// The timer thread: ticks in the worker and handed to the GUI thread, the
// ordering and waiting rules, and the ways of ending a worker that must
// neither deadlock nor leave a thread behind.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/qxThread.h"
#include "tests/support/TestGuiThread.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// An identity for the calling thread that is never reused (system thread
// ids are, once a thread has been joined).
int ThreadSerial() {
    static std::atomic<int> next{0};
    thread_local const int serial = ++next;
    return serial;
}

// Every tick seen, in order, with the thread it came on: 'T' for OnTick,
// 'S' for OnSyncTick. `onSync` runs on the GUI thread after a sync tick is
// recorded.
struct TickLog {
    struct Tick {
        char kind;
        int thread;
        Clock::time_point at;
    };
    mutable std::mutex mutex;
    std::condition_variable added;
    std::vector<Tick> ticks;
    std::function<void()> onSync;

    void Record(char kind) {
        {
            std::lock_guard lock(mutex);
            ticks.push_back({kind, ThreadSerial(), Clock::now()});
        }
        added.notify_all();
    }
    void Tick(TData&, uint16_t) { Record('T'); }
    void Sync(TData&, uint16_t) {
        Record('S');
        if (onSync) onSync();
    }
    int Count(char kind) const {
        std::lock_guard lock(mutex);
        int n = 0;
        for (const auto& t : ticks) n += t.kind == kind;
        return n;
    }
    std::vector<struct Tick> Of(char kind) const {
        std::lock_guard lock(mutex);
        std::vector<struct Tick> out;
        for (const auto& t : ticks)
            if (t.kind == kind) out.push_back(t);
        return out;
    }
    std::vector<struct Tick> All() const {
        std::lock_guard lock(mutex);
        return ticks;
    }
    // Waits without running the message loop.
    bool WaitForCount(char kind, int n, milliseconds timeout) {
        std::unique_lock lock(mutex);
        return added.wait_for(lock, timeout, [&] {
            int seen = 0;
            for (const auto& t : ticks) seen += t.kind == kind;
            return seen >= n;
        });
    }
};

// Polls `done` without running the message loop.
bool WaitWithoutLoop(const std::function<bool()>& done, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

// The test's own thread is the GUI thread; it serves hand-offs only while
// the test runs its loop (RunUntil, gui.RunUntilIdle).
class Thread : public ::testing::Test {
protected:
    void SetUp() override {
        SetGuiThread(&gui);
        EnableEvents();
    }
    void TearDown() override {
        timer.Stop();
        // Abandoned workers end by themselves once their hand-off returns.
        EXPECT_TRUE(RunUntil([] { return TQXThread::WorkerCount() == 0; }));
        DisableEvents();
        SetGuiThread(nullptr);
    }

    void Connect(bool tick, bool sync) {
        if (tick) timer.OnTick = MakeLink<&TickLog::Tick>(0, &log);
        if (sync) timer.OnSyncTick = MakeLink<&TickLog::Sync>(0, &log);
    }
    void StartTimer() {
        TData nothing;
        timer.Start(nothing, 0);
    }
    bool RunUntil(const std::function<bool()>& done, int ms = 10000) { return gui.RunUntil(done, ms); }
    bool HandOffQueued() const { return gui.HasCalls(); }

    testsupport::TestGuiThread gui;
    TickLog log;
    TQXThread timer;
};

TEST_F(Thread, SyncTickRunsOnTheGuiThreadWhileTheWorkerWaitsForItsChain) {
    Connect(true, true);
    // A slow chain: a worker that did not wait would tick meanwhile.
    log.onSync = [] { std::this_thread::sleep_for(milliseconds(15)); };
    StartTimer();
    ASSERT_TRUE(RunUntil([&] { return log.Count('S') >= 5; }));
    timer.Stop();

    const auto ticks = log.All();
    ASSERT_GE(ticks.size(), 10u);
    const auto gui = ThreadSerial();
    const auto worker = ticks[0].thread;
    EXPECT_NE(worker, gui);
    for (size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ticks[i].kind, i % 2 == 0 ? 'T' : 'S');
        EXPECT_EQ(ticks[i].thread, ticks[i].kind == 'T' ? worker : gui);
    }
}

TEST_F(Thread, FirstTickComesOneDelayAfterStart) {
    Connect(false, true);
    timer.SetDelay(80);
    const auto started = Clock::now();
    StartTimer();
    ASSERT_TRUE(RunUntil([&] { return log.Count('S') >= 1; }));
    EXPECT_GE(log.Of('S')[0].at - started, milliseconds(80));
}

TEST_F(Thread, SecondStartWithoutRestartIsIgnoredWhileTheWorkerRuns) {
    Connect(true, true);
    timer.SetDelay(5);
    StartTimer();
    ASSERT_TRUE(RunUntil([&] { return log.Count('S') >= 2; }));
    StartTimer();
    EXPECT_EQ(TQXThread::WorkerCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return log.Count('S') >= 5; }));
    const auto ticks = log.Of('T');
    for (const auto& t : ticks) EXPECT_EQ(t.thread, ticks[0].thread);
}

TEST_F(Thread, OneShotWorkerTicksOnceAndStartAfterItEndedTicksOnceMore) {
    Connect(true, true);
    timer.SetDelay(5);
    timer.SetOneShot(true);
    StartTimer();
    ASSERT_TRUE(RunUntil([&] { return !timer.Running(); }));
    gui.RunUntilIdle();  // the worker has ended: nothing more can come
    EXPECT_EQ(log.Count('T'), 1);
    EXPECT_EQ(log.Count('S'), 1);

    StartTimer();
    ASSERT_TRUE(RunUntil([&] { return !timer.Running(); }));
    gui.RunUntilIdle();  // the worker has ended: nothing more can come
    EXPECT_EQ(log.Count('T'), 2);
    EXPECT_EQ(log.Count('S'), 2);
    const auto ticks = log.Of('T');
    EXPECT_NE(ticks[0].thread, ticks[1].thread);
    EXPECT_EQ(TQXThread::WorkerCount(), 1);  // the ended worker is kept until replaced
}

TEST_F(Thread, RestartingStartWhileTheWorkerSleepsReplacesItWithoutAnotherTick) {
    Connect(true, true);
    timer.SetDelay(100);
    timer.SetRestart(true);
    StartTimer();
    ASSERT_TRUE(RunUntil([&] { return log.Count('S') >= 1; }));
    const auto first = log.Of('T')[0].thread;

    const auto restarted = Clock::now();
    StartTimer();
    EXPECT_EQ(TQXThread::WorkerCount(), 1);  // the old worker has ended and is freed
    ASSERT_TRUE(RunUntil([&] { return log.Count('S') >= 2; }));
    const auto ticks = log.Of('T');
    ASSERT_GE(ticks.size(), 2u);
    EXPECT_EQ(ticks[0].thread, first);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NE(ticks[i].thread, first);
    EXPECT_GE(log.Of('S')[1].at - restarted, milliseconds(100));
}

TEST_F(Thread, WithoutSyncTickTheWorkerNeverWaitsForTheGuiThread) {
    Connect(true, false);
    timer.SetDelay(1);
    StartTimer();
    // The GUI thread serves nothing here.
    EXPECT_TRUE(log.WaitForCount('T', 5, milliseconds(10000)));
    EXPECT_FALSE(HandOffQueued());
}

TEST_F(Thread, DestroyingWhileTheWorkerWaitsForAnUnservedHandOffReturnsAndFiresNothing) {
    {
        TQXThread element;
        element.OnSyncTick = MakeLink<&TickLog::Sync>(0, &log);
        element.OnTick = MakeLink<&TickLog::Tick>(0, &log);
        TData nothing;
        element.Start(nothing, 0);
        ASSERT_TRUE(WaitWithoutLoop([this] { return HandOffQueued(); }, milliseconds(10000)));
    }
    EXPECT_EQ(TQXThread::WorkerCount(), 0);
    gui.RunUntilIdle();
    EXPECT_EQ(log.Count('S'), 0);
    EXPECT_EQ(log.Count('T'), 1);
}

TEST_F(Thread, StopFromInsideSyncTickDoesNotWaitAndTheWorkerEndsByItself) {
    Connect(true, true);
    log.onSync = [this] { timer.Stop(); };
    StartTimer();
    ASSERT_TRUE(RunUntil([&] { return log.Count('S') >= 1 && TQXThread::WorkerCount() == 0; }));
    gui.RunUntilIdle();  // the worker is gone: nothing more can come
    EXPECT_EQ(log.Count('S'), 1);
    EXPECT_EQ(log.Count('T'), 1);
    EXPECT_FALSE(timer.Running());
}

TEST_F(Thread, RestartingStartFromInsideSyncTickReplacesTheWorkerWithoutDeadlock) {
    Connect(true, true);
    timer.SetDelay(5);
    timer.SetRestart(true);
    bool restarted = false;
    log.onSync = [&] {
        if (restarted) return;
        restarted = true;
        TData nothing;
        timer.Start(nothing, 0);
    };
    StartTimer();
    ASSERT_TRUE(RunUntil([&] { return log.Count('S') >= 4 && TQXThread::WorkerCount() == 1; }));
    const auto ticks = log.Of('T');
    EXPECT_NE(ticks[1].thread, ticks[0].thread);
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_EQ(ticks[i].thread, ticks[1].thread);
    EXPECT_TRUE(timer.Running());
    timer.Stop();
    EXPECT_EQ(TQXThread::WorkerCount(), 0);
}

TEST_F(Thread, StopFromTheGuiThreadEndsAndFreesTheWorkerBeforeReturning) {
    Connect(true, true);
    timer.SetDelay(1000);
    StartTimer();
    EXPECT_TRUE(timer.Running());
    timer.Stop();
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(TQXThread::WorkerCount(), 0);
    gui.RunUntilIdle();  // the worker is gone: nothing more can come
    EXPECT_EQ(log.Count('T'), 0);
}

TEST_F(Thread, HandOffWhileDispatchIsInertFiresNothingYetTheWorkerKeepsTicking) {
    Connect(false, true);
    timer.SetDelay(2);
    DisableEvents();
    StartTimer();
    // Each hand-off waits to be served; once served the worker queues the next.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(WaitWithoutLoop([this] { return HandOffQueued(); }, milliseconds(10000)));
        gui.RunUntilIdle();
    }
    EXPECT_EQ(log.Count('S'), 0);
    EXPECT_TRUE(timer.Running());
}

}  // namespace
