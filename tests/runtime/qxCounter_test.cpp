#include "runtime/qxCounter.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

using namespace testsupport;

namespace {

class CounterTest : public EventsOn {
protected:
    TQXCounter counter;
    Recorder counts;
    void SetUp() override {
        EventsOn::SetUp();
        counter.OnCount = counts.Link();
    }
    void Configure(int32_t lower, int32_t upper, int32_t increment, bool down, int32_t initial) {
        counter.SetLower(lower);
        counter.SetUpper(upper);
        counter.SetIncrement(increment);
        counter.SetCountDown(down);
        counter.SetInitial(initial);
    }
    int32_t Advance(TData data = TData()) {
        Fire(MakeLink<&TQXCounter::Advance>(0, &counter), data);
        return counts.hits.back().value.IntValue;
    }
    void Rewind() {
        TData data;
        Fire(MakeLink<&TQXCounter::Rewind>(2, &counter), data);
    }
    int32_t Value() { return PullInteger(MakeLink<&TQXCounter::Value>(0, &counter)); }
};

}  // namespace

TEST_F(CounterTest, Counter_AdvancesFromInitialAndRewindsToLower) {
    Configure(0, 1000, 1, false, 0);
    EXPECT_EQ(Advance(), 1);
    EXPECT_EQ(Advance(), 2);
    Rewind();
    EXPECT_EQ(counts.hits.size(), 2u) << "Rewind fires nothing";
    EXPECT_EQ(Value(), 0);
    EXPECT_EQ(Advance(), 1);
}

TEST_F(CounterTest, Counter_UpwardsPastUpperWrapsToLower) {
    Configure(0, 1000, 1, false, 1000);
    EXPECT_EQ(Advance(), 0);
}

TEST_F(CounterTest, Counter_WrapGoesToTheOppositeBoundNotByTheExcess) {
    Configure(0, 10, 4, false, 8);
    EXPECT_EQ(Advance(), 0);  // 12 is past 10: the count restarts at 0, not 1
    Configure(0, 10, 4, true, 2);
    EXPECT_EQ(Advance(), 10);  // -2 is below 0: the count restarts at 10, not 8
}

TEST_F(CounterTest, Counter_DownwardsFromLowerWrapsToUpperAndRewindsToUpper) {
    Configure(0, 5, 1, true, 0);
    EXPECT_EQ(Advance(), 5);
    EXPECT_EQ(Advance(), 4);
    Rewind();
    EXPECT_EQ(Value(), 5);
}

TEST_F(CounterTest, Counter_ReachingABoundExactlyDoesNotWrap) {
    Configure(0, 3, 1, false, 2);
    EXPECT_EQ(Advance(), 3);
    Configure(-2, 3, 1, true, -1);
    EXPECT_EQ(Advance(), -2);
}

TEST_F(CounterTest, Counter_AdvanceIgnoresTheIncomingValueAndForwardsTheCount) {
    Configure(0, 100, 1, false, 41);
    counter.OnCount = TLink();
    TData data = Str("99");
    Fire(MakeLink<&TQXCounter::Advance>(0, &counter), data);
    EXPECT_EQ(data.Kind, dtInteger);
    EXPECT_EQ(data.IntValue, 42);
    EXPECT_EQ(Value(), 42);
}

TEST_F(CounterTest, Counter_StepPastTheIntegerRangeWrapsAt32Bits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The sum wraps to the smallest integer, which is not above Upper.
    Configure(kMin, kMax, 1, false, kMax);
    EXPECT_EQ(Advance(), kMin);
}
