/*
 * Runs the TQXFor loop element and compares the integers it sends to OnCycle, and the value it
 * sends to OnDone, with expected ones. The table test builds a loop for its row, while the ForTest
 * fixture owns one whose outputs SetUp has already linked to recorders. In both, the properties
 * and data points are set first and then a single event is fired at Run, which drives the whole
 * loop before it returns. Tests that set only some properties also rely on the defaults of the
 * others.
 */
#include "runtime/qxFor.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

using namespace testsupport;

namespace {

// `done` is the first value that was not visited, so 0 to 10 by 1 with the last included ends with
// 11.
struct LoopCase {
    int32_t first;
    int32_t last;
    int32_t increment;
    bool lastIncluded;
    std::vector<int32_t> cycles;
    int32_t done;
};

class ForLoop : public EventsOn, public ::testing::WithParamInterface<LoopCase> {};

class ForTest : public EventsOn {
protected:
    TQXFor loop;
    Recorder cycles;
    Recorder done;
    void SetUp() override {
        EventsOn::SetUp();
        loop.OnCycle = cycles.Link();
        loop.OnDone = done.Link();
    }
    // `data` is a copy, so what the loop leaves in it is lost to the caller. A test that needs the
    // forwarded value must fire the link itself.
    void Run(TData data = TData()) { Fire(MakeLink<&TQXFor::Run>(0, &loop), data); }
};

}  // namespace

// In the row 0 to 5 by 2 the loop visits 0, 2 and 4, and 6 passes the end and is reported. A row
// without iterations reports its first value unchanged.
TEST_P(ForLoop, For_VisitsTheValuesFromFirstTowardsLastThenReportsTheValueThatEndedIt) {
    const LoopCase& c = GetParam();
    TQXFor loop;
    Recorder cycles, done;
    loop.OnCycle = cycles.Link();
    loop.OnDone = done.Link();
    loop.SetFirst(c.first);
    loop.SetLast(c.last);
    loop.SetIncrement(c.increment);
    loop.SetLastIncluded(c.lastIncluded);
    TData data;
    Fire(MakeLink<&TQXFor::Run>(0, &loop), data);
    EXPECT_EQ(cycles.Integers(), c.cycles);
    // OnDone must fire exactly once, even when the loop body never ran.
    ASSERT_EQ(done.hits.size(), 1u);
    EXPECT_EQ(done.hits[0].value.Kind, dtInteger);
    EXPECT_EQ(done.hits[0].value.IntValue, c.done);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, ForLoop,
    ::testing::Values(LoopCase{0, 10, 1, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11},
                      LoopCase{1, 5, 1, false, {1, 2, 3, 4}, 5}, LoopCase{5, 2, 1, true, {}, 5},  // first beyond last
                      LoopCase{10, 6, -1, false, {10, 9, 8, 7}, 6}, LoopCase{10, 6, -1, true, {10, 9, 8, 7, 6}, 5},
                      LoopCase{2, 5, -1, true, {}, 2},  // counting down from below
                      LoopCase{3, 10, 0, true, {}, 3},  // no increment: no iteration
                      LoopCase{0, 6, 2, false, {0, 2, 4}, 6}, LoopCase{0, 6, 2, true, {0, 2, 4, 6}, 8},
                      LoopCase{0, 5, 2, true, {0, 2, 4}, 6}, LoopCase{-3, -1, 1, true, {-3, -2, -1}, 0}));

// LastIncluded is left at its default, which must be false for 99 to be reported instead of
// visited.
TEST_F(ForTest, For_LastIncludedFalseStopsOneStepBeforeLast) {
    loop.SetFirst(1);
    loop.SetLast(99);
    loop.SetIncrement(1);
    Run();
    ASSERT_EQ(cycles.hits.size(), 98u);
    EXPECT_EQ(cycles.hits.front().value.IntValue, 1);
    EXPECT_EQ(cycles.hits.back().value.IntValue, 98);
    EXPECT_EQ(done.hits.at(0).value.IntValue, 99);
}

// Last is not set either, so the end comes from its default of zero.
TEST_F(ForTest, For_TenDownToZeroWithoutLastVisitsTenToOneAndEndsWithZero) {
    loop.SetFirst(10);
    loop.SetIncrement(-1);
    Run();
    EXPECT_EQ(cycles.Integers(), (std::vector<int32_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(done.hits.at(0).value.IntValue, 0);
}

TEST_F(ForTest, For_CurrentGivesTheRunningIterationToTheCycleChain) {
    struct Reader {
        TQXFor* loop;
        std::vector<int32_t> seen;
        void Cycle(TData&, uint16_t) { seen.push_back(PullInteger(MakeLink<&TQXFor::Current>(0, loop))); }
    } reader{&loop, {}};
    // Replaces the recorder linked in SetUp, so Current is read while the loop is still running.
    loop.OnCycle = MakeLink<&Reader::Cycle>(0, &reader);
    loop.SetFirst(4);
    loop.SetLast(6);
    loop.SetIncrement(1);
    loop.SetLastIncluded(true);
    Run();
    EXPECT_EQ(reader.seen, (std::vector<int32_t>{4, 5, 6}));
    // After the loop, Current keeps the value that ended it, 6 + 1.
    EXPECT_EQ(PullInteger(MakeLink<&TQXFor::Current>(0, &loop)), 7);
}

TEST_F(ForTest, For_IncomingValueIsIgnoredUnlessValuesFromInput) {
    loop.SetLast(2);
    loop.SetIncrement(1);
    loop.SetLastIncluded(true);
    Run(Int(5));
    EXPECT_EQ(cycles.Integers(), (std::vector<int32_t>{0, 1, 2}));
}

// An unset First counts as zero and leaves the start to the event value.
TEST_F(ForTest, For_ValuesFromInputStartsAtTheIncomingValueWhenFirstIsZero) {
    loop.SetValuesFromInput(true);
    loop.SetLast(7);
    loop.SetIncrement(1);
    loop.SetLastIncluded(true);
    Run(Int(5));
    EXPECT_EQ(cycles.Integers(), (std::vector<int32_t>{5, 6, 7}));
}

TEST_F(ForTest, For_ValuesFromInputWithFirstSetLetsTheIncomingValueFeedLast) {
    // First 3 wins over whatever arrives; the unused value then reaches Last.
    loop.SetValuesFromInput(true);
    loop.SetFirst(3);
    loop.SetIncrement(1);
    loop.SetLastIncluded(true);
    Run(Int(5));
    EXPECT_EQ(cycles.Integers(), (std::vector<int32_t>{3, 4, 5}));
}

TEST_F(ForTest, For_ValuesFromInputTakesStartAndEndFromAValueChainInOrder) {
    loop.SetValuesFromInput(true);
    loop.SetIncrement(1);
    loop.SetLastIncluded(true);
    TData end = Int(4);
    TData start = Int(2);
    // `start` holds only a pointer to `end`, so `end` has to live until Run returns.
    start.Next = &end;
    Run(start);
    EXPECT_EQ(cycles.Integers(), (std::vector<int32_t>{2, 3, 4}));
}

// A connection decides, not a non-zero value: the 0 from the data point beats the property 7. Each
// end is pulled once for the whole loop, although there are three iterations.
TEST_F(ForTest, For_ConnectedDataPointsWinOverPropertiesEvenWithZero) {
    Source first, last;
    first.value = Int(0);
    last.value = Int(2);
    loop.First = first.Link();
    loop.Last = last.Link();
    loop.SetFirst(7);
    loop.SetLast(9);
    loop.SetIncrement(1);
    loop.SetLastIncluded(true);
    Run();
    EXPECT_EQ(cycles.Integers(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(first.pulls, 1);
    EXPECT_EQ(last.pulls, 1);
}

// With First 1 and the end 3 excluded, the value that ends the loop is 3, and it replaces the text
// in the caller's variable.
TEST_F(ForTest, For_DoneIsForwardedSoTheCallersValueHoldsItWhenUnconnected) {
    loop.OnDone = TLink();
    loop.SetFirst(1);
    loop.SetLast(3);
    loop.SetIncrement(1);
    TData mine = Str("start");
    Fire(MakeLink<&TQXFor::Run>(0, &loop), mine);
    EXPECT_EQ(mine.Kind, dtInteger);
    EXPECT_EQ(mine.IntValue, 3);
}

// Adding 1 to the largest 32-bit value would wrap to a negative number and keep the loop going, so
// it has to end after visiting kMax.
TEST_F(ForTest, For_StopsWhenTheNextValueWouldLeaveThe32BitRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    loop.SetFirst(kMax - 1);
    loop.SetLast(kMax);
    loop.SetIncrement(1);
    loop.SetLastIncluded(true);
    Run();
    EXPECT_EQ(cycles.Integers(), (std::vector<int32_t>{kMax - 1, kMax}));
    ASSERT_EQ(done.hits.size(), 1u);
}
