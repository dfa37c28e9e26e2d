// The thread object, its interruptible sleep, and the program's own path.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>

#include "platform/os/Thread.h"
#include "platform/os/Time.h"
#include "tests/support/Blocked.h"

using namespace platform;
using namespace std::chrono_literals;

TEST(Thread, RunsTheBodyOnceStartedAndClearsTheRunningMarkWhenItEnds) {
    std::atomic<bool> release{false};
    std::atomic<std::thread::id> ranOn{};
    Thread t([&](Thread&) {
        ranOn = std::this_thread::get_id();
        release.wait(false);
    });
    EXPECT_FALSE(t.Running());
    ASSERT_TRUE(t.Start());
    EXPECT_TRUE(t.Running());
    EXPECT_FALSE(t.Start()) << "started once";
    release = true;
    release.notify_all();
    t.Join();
    EXPECT_FALSE(t.Running());
    EXPECT_NE(ranOn.load(), std::this_thread::get_id());
}

TEST(Thread, WakeCutsASleepShortAndASleepWithoutWakeRunsItsTime) {
    std::atomic<int> outcome{-1};
    std::atomic<pid_t> sleeper{0};
    Thread t([&](Thread& self) {
        sleeper = testsupport::ThreadId();
        outcome = self.Sleep(60000) ? 1 : 0;
    });
    const auto start = std::chrono::steady_clock::now();
    t.Start();
    // The body is asleep: the wake cuts a sleep under way.
    ASSERT_TRUE(testsupport::WaitUntil([&] { return sleeper != 0 && testsupport::Blocked(sleeper); }));
    t.Wake();
    t.Join();
    EXPECT_EQ(outcome, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);

    Thread quiet([&](Thread& self) { outcome = self.Sleep(10) ? 1 : 0; });
    quiet.Start();
    quiet.Join();
    EXPECT_EQ(outcome, 1);
}

TEST(Thread, AWakeBeforeTheSleepEndsTheNextSleepAtOnce) {
    std::atomic<bool> go{false};
    std::atomic<int> outcome{-1};
    Thread t([&](Thread& self) {
        go.wait(false);
        outcome = self.Sleep(60000) ? 1 : 0;
    });
    t.Start();
    t.Wake();  // the body is not asleep yet
    go = true;
    go.notify_all();
    t.Join();
    EXPECT_EQ(outcome, 0);
}

TEST(Thread, AnObjectFreedByItsOwnBodyLetsTheThreadEndCleanly) {
    std::atomic<bool> done{false};
    // The thread's own copy of the body holds the token: it goes when the
    // thread has run out.
    auto token = std::make_shared<int>(0);
    const std::weak_ptr<int> alive = token;
    auto* t = new Thread([&done, token = std::move(token)](Thread& self) {
        delete &self;  // a worker that frees itself when it ends
        done = true;   // and goes on after it
    });
    t->Start();
    testsupport::WaitUntil([&] { return alive.expired(); });
    EXPECT_TRUE(done);
    EXPECT_TRUE(alive.expired()) << "the thread did not run out after its object was freed";
}

TEST(Time, TickCountAdvancesAcrossASleep) {
    const uint32_t before = GetTickCount();
    Sleep(30);
    EXPECT_GE(GetTickCount() - before, 30u);
}
