/*
 * Checks a counter that steps within inclusive bounds and restarts at the opposite bound once a
 * step passes one of them. The fixture connects the counter's output to a recorder, so a step is
 * read back from the recorded hits, while Value pulls the current count without stepping. The last
 * test puts a comparison in front of the counter and inspects the caller's value after Fire
 * returns, since forwarding leaves its traces there. Dispatch must be on for all of this, which
 * the fixtures take from EventsOn.
 */
#include "runtime/qxCounter.h"

#include <gtest/gtest.h>

#include <limits>

#include "runtime/qxIf_else.h"
#include "runtime/qxMemory.h"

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
        // Setting the initial value also restarts the count, so a test can configure the same
        // counter again halfway through and begin afresh.
        counter.SetInitial(initial);
    }
    int32_t Advance(TData data = TData()) {
        Fire(MakeLink<&TQXCounter::Advance>(0, &counter), data);
        // The result is the last recorded hit, so this helper needs OnCount connected; with no
        // hits there would be no last element to read.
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
    // 1001 is above 1000, so the count restarts at the lower bound.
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
    // The step to -1 falls below 0 and lands on the upper bound.
    EXPECT_EQ(Advance(), 5);
    EXPECT_EQ(Advance(), 4);
    Rewind();
    // Counting down begins at the top, so a rewind goes to Upper and not to Lower.
    EXPECT_EQ(Value(), 5);
}

TEST_F(CounterTest, Counter_ReachingABoundExactlyDoesNotWrap) {
    Configure(0, 3, 1, false, 2);
    // The bounds belong to the range: 3 is not above 3, so it is reported before any wrap.
    EXPECT_EQ(Advance(), 3);
    Configure(-2, 3, 1, true, -1);
    EXPECT_EQ(Advance(), -2);
}

TEST_F(CounterTest, Counter_AdvanceIgnoresTheIncomingValueAndForwardsTheCount) {
    Configure(0, 100, 1, false, 41);
    // With the output unconnected, the forwarded count stays in the caller's `data`, where it can
    // be inspected.
    counter.OnCount = TLink();
    TData data = Str("99");
    Fire(MakeLink<&TQXCounter::Advance>(0, &counter), data);
    EXPECT_EQ(data.Kind, dtInteger);
    // The count goes from 41 to 42; had the text been used as a number, 99 would have left its
    // mark.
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

// A comparison whose true side goes on to a counter (the scorer's match
// count): on a match the counter steps and forwards its count, otherwise the
// arrived value, chain included, ends at OnFalse.
class CounterAfterComparison : public EventsOn {};

TEST_F(CounterAfterComparison, CountsMatchesAndLeavesTheRecordAsTheForwardLoopDoes) {
    struct Case {
        const char* arrived;
        uint8_t relation;  // 0 =, 5 <>
        bool down;
        int32_t initial;  // 10 wraps upwards, 0 downwards
        bool countConnected, falseConnected;
        int32_t stepped;  // the count after one step
    };
    const Case cases[] = {
        {"1", 0, false, 3, false, false, 4}, {"0", 0, false, 3, false, false, 4},  {"0", 5, false, 3, false, false, 4},
        {"1", 5, false, 3, false, false, 4}, {"1", 0, false, 10, false, false, 0}, {"1", 0, true, 0, false, false, 10},
        {"0", 0, true, 4, false, false, 3},  {"1", 0, false, 3, true, false, 4},   {"0", 0, false, 3, true, false, 4},
        {"1", 0, false, 3, false, true, 4},  {"0", 0, false, 3, false, true, 4},   {"", 0, false, 3, false, false, 4},
    };
    const TData rest = Str("rest");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "case " << i);
        TQXMemory right;
        // The default of this memory is the right side of every comparison, so an arrived "1" is
        // equal and "0" or an empty text is not.
        right.SetDefault(Str("1"));
        TQXCounter counter;
        counter.SetLower(0);
        counter.SetUpper(10);
        counter.SetIncrement(1);
        counter.SetCountDown(c.down);
        counter.SetInitial(c.initial);
        Recorder counted, falses;
        if (c.countConnected) counter.OnCount = counted.Link();
        TQXIf_else branch;
        branch.SetRelation(c.relation);
        branch.Right = MakeLink<&TQXMemory::Value>(0, &right);
        branch.OnTrue = MakeLink<&TQXCounter::Advance>(0, &counter);
        if (c.falseConnected) branch.OnFalse = falses.Link();
        TData data = Str(c.arrived);
        // A text value has no use for its integer field, so 77 shows whether the value came
        // through whole or was rebuilt on the way.
        data.IntValue = 77;
        data.Next = const_cast<TData*>(&rest);
        Fire(MakeLink<&TQXIf_else::Compare>(0, &branch), data);

        // Relation 0 matches on equality and 5 on inequality. For "0" with relation 5 both sides
        // are false, so they agree and the case counts as a match.
        const bool match = (std::string(c.arrived) == "1") == (c.relation == 0);
        EXPECT_EQ(PullInteger(MakeLink<&TQXCounter::Value>(0, &counter)), match ? c.stepped : c.initial);
        EXPECT_EQ(counted.Count(), match && c.countConnected ? 1 : 0);
        EXPECT_EQ(falses.Count(), !match && c.falseConnected ? 1 : 0);
        if (match) {
            // The link of the last forward stays in the value even when that output is
            // unconnected, so it tells which element ended the chain.
            EXPECT_EQ(data.ForwardLink, &counter.OnCount);
            EXPECT_EQ(data.Kind, dtInteger);
            EXPECT_EQ(data.IntValue, c.stepped);
            // The forwarded count is a single number; the rest of the arrived chain must not trail
            // behind it.
            EXPECT_EQ(data.Next, nullptr);
        } else {
            EXPECT_EQ(data.ForwardLink, &branch.OnFalse);
            EXPECT_EQ(data.Kind, dtString);
            EXPECT_EQ(data.IntValue, 77);
            EXPECT_EQ(data.StrValue, c.arrived);
            // Comparing must not consume the value: on the false side even its chain still points
            // to the same object.
            EXPECT_EQ(data.Next, &rest);
        }
    }
}
