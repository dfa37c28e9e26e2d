// The expression element's arguments: data points, the event value chain,
// the per-evaluation cache, arrays, matrices, functions behind a data point,
// and the error signal of a neighbour.
#include "runtime/qxMathParse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/runtime/MathParseProbe.h"

using namespace testsupport;

namespace {

// A string list's array: the lines by index; the indices it was asked for.
struct Lines {
    std::vector<std::string> lines;
    std::vector<TData> asked;
    int pulls = 0;
    // The access object is bound to this instance, so a Lines must stay where it was created while
    // it is in use.
    std::unique_ptr<TArrayAccess> access = MakeArrayAccess<nullptr, &Lines::GetItem, &Lines::Count, nullptr>(this);
    bool GetItem(TData& index, TData& item) {
        // The index is recorded before the range check, so refused indices appear in `asked` too.
        asked.push_back(index);
        const int32_t i = ToIndex(index);
        if (i < 0 || i >= Count()) return false;
        MakeString(AnsiString(lines[std::size_t(i)]), item);
        return true;
    }
    int32_t Count() { return int32_t(lines.size()); }
    // The value refers to the access object that Lines owns, so the list must outlive the
    // evaluation that reads it.
    void Value(TData& data, uint16_t) {
        ++pulls;
        MakeArray(access.get(), data);
    }
};

// A matrix whose cells hold 10 * x + y inside 3 x 3 and nothing outside.
struct Grid {
    // A cell outside the range is left as it was passed in, which the element reports as a
    // calculation error. The formula tells the two indices apart: [1, 2] gives 12, and swapped
    // indices would give 21.
    TMatrixAccess access{this, [](void*, int32_t x, int32_t y, TData& cell) {
                             if (x >= 0 && x < 3 && y >= 0 && y < 3) MakeInteger(10 * x + y, cell);
                         }};
    void Value(TData& data, uint16_t) { MakeMatrix(&access, data); }
};

// A function behind a data point: the square, NULL for negative arguments.
struct Square {
    int calls = 0;
    // The function argument arrives in `data` and the function value replaces it there.
    void Value(TData& data, uint16_t) {
        ++calls;
        const double x = ToReal(data);
        if (x < 0) MakeNull(data);
        else MakeReal(x * x, data);
    }
};

class MathParseArgs : public MathParseFixture {
protected:
    // One Calc, with the recorders holding only what it reported.
    void Eval(TData event = TData()) {
        // Clearing both recorders first lets a test evaluate many times and still see only the
        // latest outcome.
        results.hits.clear();
        errors.hits.clear();
        Calc(event);
    }
    // Without a result it returns a number that no test expects, so the comparison fails instead
    // of reading an empty list.
    double RealResult() {
        EXPECT_TRUE(errors.hits.empty()) << "error kind " << parse.ErrorKind();
        return results.hits.empty() ? -12345 : ToReal(LastResult());
    }
    // Gives 0 for a syntax error, 1 for a calculation error and -1 when nothing was reported.
    int32_t ErrorKind() { return errors.hits.empty() ? -1 : errors.hits.back().value.IntValue; }
};

}  // namespace

TEST_F(MathParseArgs, MathParse_SumsThreeConnectedArgumentsAsAnInteger) {
    Source r, g, b;
    r.value = Int(10);
    g.value = Int(20);
    b.value = Int(30);
    // After the text come the result type, the angle mode and the number of arguments. Type 0 asks
    // for an Integer and type 1 for a Real.
    Configure("%1+%2+%3", 0, 0, 3);
    parse.Argument[0] = r.Link();
    parse.Argument[1] = g.Link();
    parse.Argument[2] = b.Link();
    Eval();
    ASSERT_EQ(results.hits.size(), 1u);
    EXPECT_EQ(LastResult().Kind, dtInteger);
    EXPECT_EQ(LastResult().IntValue, 60);
}

TEST_F(MathParseArgs, MathParse_UnconnectedArgumentTakesTheEventValue) {
    Configure("%1*16777215", 1);
    Eval(Int(1));
    EXPECT_EQ(LastResult().Kind, dtReal);
    EXPECT_EQ(LastResult().RealValue, 16777215);
}

// The score grows with the distance from 49.5 on either side: 70 gives 20.5 * 2 = 41, and both 49
// and 50 give 1.
TEST_F(MathParseArgs, MathParse_ScoreFormulaGivesIntegerScores) {
    Source matches;
    Configure("abs(%1-49.5)*2", 0);
    parse.Argument[0] = matches.Link();
    for (auto [count, score] : {std::pair{70, 41}, {50, 1}, {0, 99}, {99, 99}, {49, 1}}) {
        matches.value = Int(count);
        Eval();
        EXPECT_EQ(LastResult().Kind, dtInteger);
        EXPECT_EQ(LastResult().IntValue, score) << count;
    }
}

// The event carries a single value, so fetching %1 a second time would read NULL and give 3 * 0 =
// 0.
TEST_F(MathParseArgs, MathParse_PlainArgumentIsFetchedOncePerEvaluation) {
    Configure("%1*%1", 1);
    Eval(Int(3));
    EXPECT_EQ(RealResult(), 9) << "the second %1 comes from the cache, not the used-up event";

    Source s;
    s.value = Int(3);
    Configure("%1*%1+%1", 1);
    parse.Argument[0] = s.Link();
    Eval();
    EXPECT_EQ(RealResult(), 12);
    EXPECT_EQ(s.pulls, 1);
    Eval();
    EXPECT_EQ(s.pulls, 2) << "the cache lasts one evaluation";
}

// The position in the text decides who takes the next event value, not the argument number.
// "%2-%1" therefore computes 4 - 5.
TEST_F(MathParseArgs, MathParse_EventValueChainFeedsArgumentsInOrderOfFirstOccurrence) {
    TData second = Int(5);
    TData first = Int(4);
    first.Next = &second;
    Configure("%1+%2", 1, 0, 2);
    Eval(first);
    EXPECT_EQ(RealResult(), 9);
    Eval(Int(4));
    EXPECT_EQ(RealResult(), 4) << "the second argument reads NULL, which is 0";
    Configure("%2-%1", 1, 0, 2);
    Eval(first);
    EXPECT_EQ(RealResult(), -1) << "%2 occurs first and takes 4";
}

// A source that answers Break hands its argument over to the event value, here 6.
TEST_F(MathParseArgs, MathParse_ArgumentsConvertTextsAndBreakFallsBackToTheEvent) {
    Configure("%1", 1);
    Eval(Str("2.5"));
    EXPECT_EQ(RealResult(), 2.5);
    Source s;
    s.value = Kind(dtBreak);
    parse.Argument[0] = s.Link();
    Eval(Int(6));
    EXPECT_EQ(RealResult(), 6);
}

// The signal is the text in StrValue of a value that is otherwise NULL, and IntValue carries the
// error kind to pass on. With a different spelling the value is a plain NULL, which reads as 0, so
// 1+%1 gives 1.
TEST_F(MathParseArgs, MathParse_NeighbourSignalsAnErrorWithAMarkedNullValue) {
    Source s;
    s.value.StrValue = "MathParse Exception";
    Configure("1+%1", 1);
    parse.Argument[0] = s.Link();
    s.value.IntValue = 1;
    Eval();
    EXPECT_EQ(ErrorKind(), 1);
    s.value.IntValue = 0;
    Eval();
    EXPECT_EQ(ErrorKind(), 0);
    s.value.StrValue = "MathParse exception";
    Eval();
    EXPECT_EQ(RealResult(), 1) << "only the exact text signals";
}

TEST_F(MathParseArgs, MathParse_ArrayItemIsTheLineAtTheIndexAsANumber) {
    Lines list;
    list.lines = {"10", "20", "30.5"};
    Configure("%1[2]", 1);
    parse.Argument[0] = MakeLink<&Lines::Value>(0, &list);
    Eval();
    EXPECT_EQ(RealResult(), 30.5);
    ASSERT_EQ(list.asked.size(), 1u);
    EXPECT_EQ(list.asked[0].Kind, dtReal) << "the index is passed as a Real";
    EXPECT_EQ(list.asked[0].RealValue, 2);

    // This gives 10 + 20 * 10 = 210. Unlike a plain %1, the bracket form does not use the cache,
    // so three occurrences mean three pulls.
    Configure("%1[0]+%1[1]*%1[0]", 1);
    parse.Argument[0] = MakeLink<&Lines::Value>(0, &list);
    list.pulls = 0;
    Eval();
    EXPECT_EQ(RealResult(), 210);
    EXPECT_EQ(list.pulls, 3) << "the bracket form is fetched at every occurrence";
}

// The bracket form does not fall back to the event value: Int(1) arrives, and the evaluation still
// fails.
TEST_F(MathParseArgs, MathParse_ArrayFormFailsWithoutAnArrayOrItem) {
    Configure("%1[2]", 1);
    Eval(Int(1));
    EXPECT_EQ(ErrorKind(), 1) << "nothing connected";
    Source notArray;
    notArray.value = Int(3);
    parse.Argument[0] = notArray.Link();
    Eval();
    EXPECT_EQ(ErrorKind(), 1) << "an Integer is no array";
    Lines list;
    list.lines = {"1"};
    parse.Argument[0] = MakeLink<&Lines::Value>(0, &list);
    Eval();
    EXPECT_EQ(ErrorKind(), 1) << "no item at index 2";
    parse.SetExpression("%1[0");
    Eval();
    EXPECT_EQ(ErrorKind(), 0) << "a missing ] is a syntax error";
}

TEST_F(MathParseArgs, MathParse_MatrixCellRoundsItsIndicesHalfToEven) {
    Grid grid;
    Configure("%1[1, 2]", 1);
    parse.Argument[0] = MakeLink<&Grid::Value>(0, &grid);
    Eval();
    EXPECT_EQ(RealResult(), 12);
    // 2.5 becomes 2 and 0.5 becomes 0, which is the cell 10 * 2 + 0. Rounding halves up would ask
    // for cell [3, 1] outside the matrix.
    parse.SetExpression("%1[2.5, 0.5]");
    Eval();
    EXPECT_EQ(RealResult(), 20);
    parse.SetExpression("%1[3, 0]");
    Eval();
    EXPECT_EQ(ErrorKind(), 1) << "an empty cell";
    parse.SetExpression("%1[0, 0");
    Eval();
    EXPECT_EQ(ErrorKind(), 0);
    parse.Argument[0] = TLink();
    parse.SetExpression("%1[0, 0]");
    Eval();
    EXPECT_EQ(ErrorKind(), 1) << "no matrix behind the data point";
}

// Each occurrence sends its own number through the data point, so nothing may be cached: 9 + 4 =
// 13 takes two calls.
TEST_F(MathParseArgs, MathParse_FunctionFormPassesARealThroughTheDataPointEachTime) {
    Square square;
    Configure("%1(3)+%1(2)", 1);
    parse.Argument[0] = MakeLink<&Square::Value>(0, &square);
    Eval();
    EXPECT_EQ(RealResult(), 13);
    EXPECT_EQ(square.calls, 2);
    parse.SetExpression("%1(-1)");
    Eval();
    EXPECT_EQ(ErrorKind(), 1) << "a NULL function value";
    parse.Argument[0] = TLink();
    parse.SetExpression("%1(5)+1");
    Eval();
    EXPECT_EQ(RealResult(), 1) << "unconnected answers Break, which reads as 0";
}

// 4294967297 is 2^32 + 1 and would become argument 1 if the number wrapped at 32 bits. The longest
// number does not fit into 64 bits either. Leading zeros are accepted, so %01 is argument 1.
TEST_F(MathParseArgs, MathParse_ArgumentNumbersOutsideTheCountAreSyntaxErrors) {
    for (const char* text : {"%2", "%7", "%4294967297", "%99999999999999999999"}) {
        Configure(text, 1);
        Eval(Int(1));
        EXPECT_EQ(ErrorKind(), 0) << text;
    }
    Configure("%01", 1);
    Eval(Int(8));
    EXPECT_EQ(RealResult(), 8);
}

// The text is scanned once into a program; the actions keep their order, so
// the arguments before a syntax error are still fetched, and a new text or
// a new argument count takes effect at the next Calc.
TEST_F(MathParseArgs, MathParse_ArgumentsBeforeASyntaxErrorAreFetchedOnEveryCalc) {
    Source a, b;
    a.value = Int(1);
    b.value = Int(2);
    // Both arguments are read before the scanner reaches the stray bracket, which is the sixth
    // character.
    Configure("%1+%2)", 1, 0, 2);
    parse.Argument[0] = a.Link();
    parse.Argument[1] = b.Link();
    for (int calc = 1; calc <= 2; ++calc) {
        Eval();
        EXPECT_EQ(ErrorKind(), 0);
        EXPECT_EQ(parse.Position(), 6) << "the stray )";
        EXPECT_EQ(a.pulls, calc);
        EXPECT_EQ(b.pulls, calc);
    }
}

TEST_F(MathParseArgs, MathParse_NewTextOrArgumentCountTakesEffectAtTheNextCalc) {
    Source a, b;
    a.value = Int(5);
    b.value = Int(7);
    Configure("%2*10", 1, 0, 1);
    parse.Argument[0] = a.Link();
    Eval();
    EXPECT_EQ(ErrorKind(), 0) << "%2 beyond one argument";

    // The text is not set again: the larger count alone makes %2 valid, and 7 * 10 gives 70.
    parse.SetArgumentCount(2);
    parse.Argument[1] = b.Link();
    Eval();
    EXPECT_EQ(RealResult(), 70);

    parse.SetExpression(AnsiString("%1-%2"));
    Eval();
    EXPECT_EQ(RealResult(), -2);
    // The unfinished product is a syntax error. Going back to the earlier text must give 5 - 7
    // again, with nothing left over from the failure.
    parse.SetExpression(AnsiString("%1-%2*"));
    Eval();
    EXPECT_EQ(ErrorKind(), 0);
    parse.SetExpression(AnsiString("%1-%2"));
    Eval();
    EXPECT_EQ(RealResult(), -2) << "back to a text seen before";
}

TEST_F(MathParseArgs, MathParse_CalculationErrorsStopAtTheirPositionOnEveryCalc) {
    // 1/0 fails at the "/" step, after %1 was fetched and before %2 is.
    Source a, b;
    a.value = Int(0);
    b.value = Int(3);
    Configure("1/%1+%2", 1, 0, 2);
    parse.Argument[0] = a.Link();
    parse.Argument[1] = b.Link();
    for (int calc = 1; calc <= 2; ++calc) {
        Eval();
        EXPECT_EQ(ErrorKind(), 1);
        EXPECT_EQ(parse.Position(), 5) << "the + read after the divisor";
        EXPECT_EQ(a.pulls, calc);
        EXPECT_EQ(b.pulls, 0);
    }
    // Only the value behind %1 changes. The same text now gets past the division, and 0.25 + 3
    // gives 3.25.
    a.value = Int(4);
    Eval();
    EXPECT_EQ(RealResult(), 3.25);
}
