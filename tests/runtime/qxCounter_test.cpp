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

// A comparison whose true side alone goes on, to a counter, calls the
// counter's form that runs when told to (no branch on the outcome). The
// count, what fires and the record the firing leaves are those of the plain
// forward: the same comparisons through a link without that form.
class CounterWhen : public EventsOn {};

TEST_F(CounterWhen, CountsAndLeavesTheRecordAsTheForwardLoopDoes) {
    struct Case {
        const char* arrived;
        uint8_t relation;  // 0 =, 5 <>
        bool down;
        int32_t initial;  // 10 wraps upwards, 0 downwards
        bool countConnected, falseConnected;
    };
    const Case cases[] = {
        {"1", 0, false, 3, false, false}, {"0", 0, false, 3, false, false},  {"0", 5, false, 3, false, false},
        {"1", 5, false, 3, false, false}, {"1", 0, false, 10, false, false}, {"1", 0, true, 0, false, false},
        {"0", 0, true, 4, false, false},  {"1", 0, false, 3, true, false},   {"0", 0, false, 3, true, false},
        {"1", 0, false, 3, false, true},  {"0", 0, false, 3, false, true},   {"", 0, false, 3, false, false},
    };
    const TData rest = Str("rest");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        struct Outcome {
            int32_t count;
            int counted, falses;
            uint8_t kind;
            int32_t integer;
            std::string text;
            int endsAt;  // 1 OnCount, 2 OnFalse, 0 elsewhere
            bool next;
        };
        std::vector<Outcome> outcomes;
        for (bool when : {false, true}) {
            TQXMemory right;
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
            ASSERT_NE(branch.OnTrue.When, nullptr);
            if (!when) branch.OnTrue.When = nullptr;
            if (c.falseConnected) branch.OnFalse = falses.Link();
            TData data = Str(c.arrived);
            data.IntValue = 77;
            data.Next = const_cast<TData*>(&rest);
            Fire(MakeLink<&TQXIf_else::Compare>(0, &branch), data);
            const int endsAt = data.ForwardLink == &counter.OnCount ? 1 : data.ForwardLink == &branch.OnFalse ? 2 : 0;
            outcomes.push_back(Outcome{PullInteger(MakeLink<&TQXCounter::Value>(0, &counter)), counted.Count(),
                                       falses.Count(), data.Kind, data.IntValue, std::string(data.StrValue.View()),
                                       endsAt, data.Next != nullptr});
        }
        const Outcome& plain = outcomes[0];
        const Outcome& picked = outcomes[1];
        EXPECT_EQ(picked.count, plain.count) << "case " << i;
        EXPECT_EQ(picked.counted, plain.counted) << "case " << i;
        EXPECT_EQ(picked.falses, plain.falses) << "case " << i;
        EXPECT_EQ(picked.kind, plain.kind) << "case " << i;
        EXPECT_EQ(picked.integer, plain.integer) << "case " << i;
        EXPECT_EQ(picked.text, plain.text) << "case " << i;
        EXPECT_EQ(picked.endsAt, plain.endsAt) << "case " << i;
        EXPECT_EQ(picked.next, plain.next) << "case " << i;
        EXPECT_NE(plain.endsAt, 0) << "case " << i;
    }
}
