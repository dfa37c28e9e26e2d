#include "runtime/qxIf_else.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/If_arg.h"
#include "tests/runtime/EvalProbes.h"

using namespace probes;

namespace {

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

TEST_P(CompareValuesTable, CompareValues_LeftKindDecidesHowBothOperandsCompare) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(Holds(c.left, c.right), c.holds);
}

//                                                            codes 0 1 2 3 4 5
INSTANTIATE_TEST_SUITE_P(Relations, CompareValuesTable,
                         ::testing::Values(CompareCase{"IntLess", Integer(3), Integer(5), "FTFTFT"},
                                           CompareCase{"IntEqual", Integer(5), Integer(5), "TFFTTF"},
                                           CompareCase{"IntNegative", Integer(-1), Integer(0), "FTFTFT"},
                                           CompareCase{"IntAgainstNull", Integer(0), Null(), "TFFTTF"},
                                           CompareCase{"IntAgainstText", Integer(12), String("12ab"), "TFFTTF"},
                                           CompareCase{"IntAgainstHalfRoundsToEven", Integer(2), Real(2.5), "TFFTTF"},
                                           CompareCase{"TextEqual", String("1"), String("1"), "TFFTTF"},
                                           CompareCase{"TextAgainstInteger", String("1"), Integer(1), "TFFTTF"},
                                           CompareCase{"TextShorterIsLess", String("b"), String("aa"), "FTFTFT"},
                                           CompareCase{"TextLongerIsGreater", String("aaa"), String("z"), "FFTFTT"},
                                           CompareCase{"TextSameLengthNeitherLessNorGreater", String("ab"),
                                                       String("ba"), "FFFTTT"},
                                           CompareCase{"TextCaseSensitive", String("B"), String("b"), "FFFTTT"},
                                           CompareCase{"TextAgainstNullIsEmpty", String(""), Null(), "TFFTTF"},
                                           CompareCase{"RealLess", Real(2.5), Integer(3), "FTFTFT"},
                                           CompareCase{"RealAgainstText", Real(2.5), String("2.5"), "TFFTTF"},
                                           CompareCase{"NullNeverHolds", Null(), Null(), "FFFFFF"},
                                           CompareCase{"NullAgainstInteger", Null(), Integer(0), "FFFFFF"},
                                           CompareCase{"ArrayNeverHolds", Kind(dtArray), Kind(dtArray), "FFFFFF"},
                                           CompareCase{"BitmapNeverHolds", Kind(dtBitmap), Integer(0), "FFFFFF"}),
                         [](const auto& info) { return info.param.name; });

TEST(CompareValues, CompareValues_CodesOutsideZeroToFiveNeverHold) {
    for (uint8_t code : {uint8_t(6), uint8_t(7), uint8_t(255)}) {
        EXPECT_FALSE(CompareValues(Integer(1), Integer(1), code));
        EXPECT_FALSE(CompareValues(String("a"), String("a"), code));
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
    void Compare(TData data) { Fire(MakeLink<&TQXIf_else::Compare>(0, &branch), data); }
};

}  // namespace

TEST_F(IfElseTest, IfElse_UnconnectedLeftTakesTheIncomingValueAndRightReadsNull) {
    branch.SetRelation(4);  // 0 >= NULL, which converts to 0
    Compare(Integer(0));
    ASSERT_EQ(onTrue.Got.size(), 1u);
    EXPECT_TRUE(onFalse.Got.empty());
}

TEST_F(IfElseTest, IfElse_NullLeftOperandAlwaysTakesOnFalse) {
    for (uint8_t code = 0; code <= 5; ++code) {
        branch.SetRelation(code);
        Compare(Null());
    }
    EXPECT_TRUE(onTrue.Got.empty());
    EXPECT_EQ(onFalse.Got.size(), 6u);
}

TEST_F(IfElseTest, IfElse_ForwardsTheValueAsItArrivedNotTheOperands) {
    Source right;
    right.Value = Integer(0);
    branch.Right = right.Link();
    branch.SetRelation(4);
    Compare(Integer(7));
    ASSERT_EQ(onTrue.Got.size(), 1u);
    EXPECT_EQ(onTrue.Got[0].Kind, dtInteger);
    EXPECT_EQ(onTrue.Got[0].IntValue, 7) << "the operand read used the value up; the copy goes on";
}

TEST_F(IfElseTest, IfElse_ValueChainFeedsBothOperandsAndTravelsOnWhole) {
    TData second = Integer(5);
    TData first = Integer(3);
    first.Next = &second;
    branch.SetRelation(1);  // 3 < 5
    Compare(first);
    ASSERT_EQ(onTrue.Got.size(), 1u);
    EXPECT_EQ(onTrue.Got[0].IntValue, 3);
    EXPECT_EQ(onTrue.Got[0].Next, &second);
}

TEST_F(IfElseTest, IfElse_PropertiesStandInForUnconnectedDataPoints) {
    branch.SetRelation(0);
    branch.SetRight(Integer(1));
    Compare(Integer(1));
    Compare(Integer(0));
    EXPECT_EQ(onTrue.Got.size(), 1u);
    EXPECT_EQ(onFalse.Got.size(), 1u);
    // With a left property the incoming value is not an operand at all.
    branch.SetLeft(String("x"));
    branch.SetRight(TData());
    Source right;
    right.Value = String("y");
    branch.Right = right.Link();
    branch.SetRelation(3);  // same length: <= holds
    Compare(String("zzzz"));
    EXPECT_EQ(onTrue.Got.size(), 2u);
}

TEST_F(IfElseTest, IfElse_DataPointWinsOverPropertyButBreakFallsBackToIt) {
    Source left;
    left.Value = Integer(9);
    branch.Left = left.Link();
    branch.SetLeft(Integer(1));
    branch.SetRelation(0);
    branch.SetRight(Integer(9));
    Compare(Null());
    EXPECT_EQ(onTrue.Got.size(), 1u);
    left.Value = Kind(dtBreak);
    Compare(Null());
    EXPECT_EQ(onFalse.Got.size(), 1u);  // 1 = 9 fails
}

TEST_F(IfElseTest, IfElse_TextsCompareAsTextsWhenEqualAndByLengthWhenOrdered) {
    Source right;
    branch.Right = right.Link();
    right.Value = String("1");
    branch.SetRelation(0);
    Compare(String("1"));
    right.Value = Integer(1);
    Compare(String("1"));
    right.Value = String("aa");
    branch.SetRelation(1);
    Compare(String("b"));
    EXPECT_EQ(onTrue.Got.size(), 3u);
    EXPECT_TRUE(onFalse.Got.empty());
}

TEST_F(IfElseTest, IfElse_UnconnectedOutputLeavesTheForwardedValueWithTheCaller) {
    branch.OnFalse = TLink();
    branch.SetRelation(0);
    branch.SetRight(Integer(2));
    TData data = Integer(1);
    Fire(MakeLink<&TQXIf_else::Compare>(0, &branch), data);
    EXPECT_EQ(data.Kind, dtInteger);
    EXPECT_EQ(data.IntValue, 1);
}
