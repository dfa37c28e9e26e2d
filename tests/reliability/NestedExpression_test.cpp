// An expression nested 100,000 parentheses deep: the evaluator refuses it
// with a syntax error instead of running out of stack, and the same element
// evaluates the next expression as usual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Share.h"
#include "runtime/qxMathParse.h"
#include "tests/support/Recorder.h"

namespace {

using testsupport::Recorder;

TEST(NestedExpression, AHundredThousandNestedParenthesesAreASyntaxErrorAndTheElementGoesOn) {
    EnableEvents();
    Recorder results, errors;
    TQXMathParse parse;
    parse.ResultType = 1;
    parse.OnResult = results.Link();
    parse.OnError = errors.Link();
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    const std::string deepCalls = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += "abs(";
        return text + "-1" + std::string(100000, ')');
    }();
    for (const std::string& text : {deep, deepCalls}) {
        results.Clear();
        errors.Clear();
        parse.SetExpression(AnsiString(text));
        TData event;
        Fire(MakeLink<&TQXMathParse::Calc>(0, &parse), event);
        EXPECT_TRUE(results.Empty());
        ASSERT_EQ(errors.hits.size(), 1u);
        EXPECT_EQ(errors[0].IntValue, 0) << "a syntax error";

        results.Clear();
        errors.Clear();
        parse.SetExpression(AnsiString("abs(3-49.5)*2"));
        Fire(MakeLink<&TQXMathParse::Calc>(0, &parse), event);
        ASSERT_EQ(results.hits.size(), 1u);
        EXPECT_EQ(results[0].RealValue, 93);
    }
    DisableEvents();
}

}  // namespace
