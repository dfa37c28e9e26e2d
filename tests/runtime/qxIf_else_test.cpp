/*
 * Checks CompareValues on its own with a table of operand pairs, then the TQXIf_else element,
 * which picks two operands, compares them and forwards the event value to OnTrue or OnFalse. Each
 * operand comes from its data point if that gives a value, then from its property, then from the
 * next unused value of the event chain. The relation codes are 0 equal, 1 less, 2 greater, 3 less
 * or equal, 4 greater or equal and 5 not equal. The IfElseTest fixture links both outputs to
 * recorders, whose hits add up over the comparisons of one test.
 */
#include "runtime/qxIf_else.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/If_arg.h"
#include "tests/support/Events.h"
#include "tests/support/Recorder.h"
#include "tests/support/Source.h"
#include "tests/support/Values.h"

using namespace testsupport;

namespace {

// `holds` has one letter per relation code, T or F. For 3 against 5, less, less or equal and not
// equal hold, which gives "FTFTFT".
struct CompareCase {
    std::string name;
    TData left;
    TData right;
    // Whether codes 0 to 5 hold, in order.
    std::string holds;
};

class CompareValuesTable : public ::testing::TestWithParam<CompareCase> {};

std::string Holds(const TData& left, const TData& right) {
    std::string out;
    for (uint8_t code = 0; code <= 5; ++code) out += CompareValues(left, right, code) ? 'T' : 'F';
    return out;
}

}  // namespace

// The right operand is converted to the kind of the left one, so against an Integer "12ab" reads
// as 12 and 2.5 as 2. Texts are equal by content but ordered by length: "ab" and "ba" are unequal
// and neither is less, yet both <= and >= hold. With NULL, an array or a bitmap on the left no
// relation holds, not even "not equal".
TEST_P(CompareValuesTable, CompareValues_LeftKindDecidesHowBothOperandsCompare) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(Holds(c.left, c.right), c.holds);
}

//                                                            codes 0 1 2 3 4 5
INSTANTIATE_TEST_SUITE_P(Relations, CompareValuesTable,
                         ::testing::Values(CompareCase{"IntLess", Int(3), Int(5), "FTFTFT"},
                                           CompareCase{"IntEqual", Int(5), Int(5), "TFFTTF"},
                                           CompareCase{"IntNegative", Int(-1), Int(0), "FTFTFT"},
                                           CompareCase{"IntAgainstNull", Int(0), Null(), "TFFTTF"},
                                           CompareCase{"IntAgainstText", Int(12), Str("12ab"), "TFFTTF"},
                                           CompareCase{"IntAgainstHalfRoundsToEven", Int(2), Real(2.5), "TFFTTF"},
                                           CompareCase{"TextEqual", Str("1"), Str("1"), "TFFTTF"},
                                           CompareCase{"TextAgainstInteger", Str("1"), Int(1), "TFFTTF"},
                                           CompareCase{"TextShorterIsLess", Str("b"), Str("aa"), "FTFTFT"},
                                           CompareCase{"TextLongerIsGreater", Str("aaa"), Str("z"), "FFTFTT"},
                                           CompareCase{"TextSameLengthNeitherLessNorGreater", Str("ab"), Str("ba"),
                                                       "FFFTTT"},
                                           CompareCase{"TextCaseSensitive", Str("B"), Str("b"), "FFFTTT"},
                                           CompareCase{"TextAgainstNullIsEmpty", Str(""), Null(), "TFFTTF"},
                                           CompareCase{"RealLess", Real(2.5), Int(3), "FTFTFT"},
                                           CompareCase{"RealAgainstText", Real(2.5), Str("2.5"), "TFFTTF"},
                                           CompareCase{"NullNeverHolds", Null(), Null(), "FFFFFF"},
                                           CompareCase{"NullAgainstInteger", Null(), Int(0), "FFFFFF"},
                                           CompareCase{"ArrayNeverHolds", Kind(dtArray), Kind(dtArray), "FFFFFF"},
                                           CompareCase{"BitmapNeverHolds", Kind(dtBitmap), Int(0), "FFFFFF"}),
                         [](const auto& info) { return info.param.name; });

// Equal operands satisfy the codes 0, 3 and 4, so an invalid code treated as one of these would
// show up here.
TEST(CompareValues, CompareValues_CodesOutsideZeroToFiveNeverHold) {
    for (uint8_t code : {uint8_t(6), uint8_t(7), uint8_t(255)}) {
        EXPECT_FALSE(CompareValues(Int(1), Int(1), code));
        EXPECT_FALSE(CompareValues(Str("a"), Str("a"), code));
    }
}

namespace {

class IfElseTest : public EventsOn {
protected:
    TQXIf_else branch;
    Recorder onTrue;
    Recorder onFalse;
    void SetUp() override {
        EventsOn::SetUp();
        branch.OnTrue = onTrue.Link();
        branch.OnFalse = onFalse.Link();
    }
    // `data` is a copy, so a test can send the same value chain several times.
    void Compare(TData data) { Fire(MakeLink<&TQXIf_else::Compare>(0, &branch), data); }
};

}  // namespace

// The left operand uses up the only event value, which leaves nothing for the right one.
TEST_F(IfElseTest, IfElse_UnconnectedLeftTakesTheIncomingValueAndRightReadsNull) {
    branch.SetRelation(4);  // 0 >= NULL, which converts to 0
    Compare(Int(0));
    ASSERT_EQ(onTrue.hits.size(), 1u);
    EXPECT_TRUE(onFalse.hits.empty());
}

// Code 5 is part of the loop, so NULL does not count as unequal to anything either.
TEST_F(IfElseTest, IfElse_NullLeftOperandAlwaysTakesOnFalse) {
    for (uint8_t code = 0; code <= 5; ++code) {
        branch.SetRelation(code);
        Compare(Null());
    }
    EXPECT_TRUE(onTrue.hits.empty());
    EXPECT_EQ(onFalse.hits.size(), 6u);
}

TEST_F(IfElseTest, IfElse_ForwardsTheValueAsItArrivedNotTheOperands) {
    Source right;
    right.value = Int(0);
    branch.Right = right.Link();
    branch.SetRelation(4);
    Compare(Int(7));
    ASSERT_EQ(onTrue.hits.size(), 1u);
    EXPECT_EQ(onTrue.hits[0].value.Kind, dtInteger);
    EXPECT_EQ(onTrue.hits[0].value.IntValue, 7) << "the operand read used the value up; the copy goes on";
}

// The left operand takes 3 and the right one 5. The forwarded value still points to the same
// `second`, so the chain goes on by pointer and its values must outlive the event.
TEST_F(IfElseTest, IfElse_ValueChainFeedsBothOperandsAndTravelsOnWhole) {
    TData second = Int(5);
    TData first = Int(3);
    first.Next = &second;
    branch.SetRelation(1);  // 3 < 5
    Compare(first);
    ASSERT_EQ(onTrue.hits.size(), 1u);
    EXPECT_EQ(onTrue.hits[0].value.IntValue, 3);
    EXPECT_EQ(onTrue.hits[0].value.Next, &second);
}

// In the first half the left operand is the event value and the right one the property 1, so 1
// goes to OnTrue and 0 to OnFalse.
TEST_F(IfElseTest, IfElse_PropertiesStandInForUnconnectedDataPoints) {
    branch.SetRelation(0);
    branch.SetRight(Int(1));
    Compare(Int(1));
    Compare(Int(0));
    EXPECT_EQ(onTrue.hits.size(), 1u);
    EXPECT_EQ(onFalse.hits.size(), 1u);
    // With a left property the incoming value is not an operand at all.
    branch.SetLeft(Str("x"));
    branch.SetRight(TData());
    Source right;
    right.value = Str("y");
    branch.Right = right.Link();
    branch.SetRelation(3);  // same length: <= holds
    // "x" and "y" have the same length, so <= holds. If "zzzz" were taken as the left operand, it
    // would be longer than "y" and the comparison would fail.
    Compare(Str("zzzz"));
    EXPECT_EQ(onTrue.hits.size(), 2u);
}

// The event value is NULL, which never holds as a left operand, so the first hit can only come
// from the 9 of the data point.
TEST_F(IfElseTest, IfElse_DataPointWinsOverPropertyButBreakFallsBackToIt) {
    Source left;
    left.value = Int(9);
    branch.Left = left.Link();
    branch.SetLeft(Int(1));
    branch.SetRelation(0);
    branch.SetRight(Int(9));
    Compare(Null());
    EXPECT_EQ(onTrue.hits.size(), 1u);
    left.value = Kind(dtBreak);
    Compare(Null());
    EXPECT_EQ(onFalse.hits.size(), 1u);  // 1 = 9 fails
}

TEST_F(IfElseTest, IfElse_ArrivedLeftWithBreakOnTheRightIsPulledOnceThenDefaultThenChain) {
    Source right(Kind(dtBreak));
    branch.Right = right.Link();
    branch.SetRelation(0);
    // No default: the right operand is the next value of the arrived chain.
    TData second = Int(4);
    TData first = Int(4);
    first.Next = &second;
    Compare(first);
    // `first` still points to `second`, so changing it here changes the right operand of the next
    // comparison from 4 to 5.
    second = Int(5);
    Compare(first);
    // A default stands in before the chain.
    branch.SetRight(Int(5));
    Compare(first);
    EXPECT_EQ(right.pulls, 3) << "one pull per comparison, none again after Break";
    EXPECT_EQ(onTrue.hits.size(), 1u);
    EXPECT_EQ(onFalse.hits.size(), 2u);
    // A connected right that gives a value beats the default.
    right.value = Int(4);
    Compare(first);
    EXPECT_EQ(onTrue.hits.size(), 2u);
}

// A left text turns the Integer 1 into the text "1", so they are equal. "b" is less than "aa"
// because one character is fewer than two, whatever the alphabet says.
TEST_F(IfElseTest, IfElse_TextsCompareAsTextsWhenEqualAndByLengthWhenOrdered) {
    Source right;
    branch.Right = right.Link();
    right.value = Str("1");
    branch.SetRelation(0);
    Compare(Str("1"));
    right.value = Int(1);
    Compare(Str("1"));
    right.value = Str("aa");
    branch.SetRelation(1);
    Compare(Str("b"));
    EXPECT_EQ(onTrue.hits.size(), 3u);
    EXPECT_TRUE(onFalse.hits.empty());
}

// 1 = 2 fails, so the value goes to the output that was just cleared. The link is fired directly
// because the Compare helper would change only its own copy.
TEST_F(IfElseTest, IfElse_UnconnectedOutputLeavesTheForwardedValueWithTheCaller) {
    branch.OnFalse = TLink();
    branch.SetRelation(0);
    branch.SetRight(Int(2));
    TData data = Int(1);
    Fire(MakeLink<&TQXIf_else::Compare>(0, &branch), data);
    EXPECT_EQ(data.Kind, dtInteger);
    EXPECT_EQ(data.IntValue, 1);
}
