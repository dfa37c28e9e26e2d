// An expression nested 100,000 parentheses deep: the evaluator refuses it
// with a syntax error instead of running out of stack, and the same element
// evaluates the next expression as usual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Share.h"
#include "runtime/qxMathParse.h"

namespace {

struct Results {
    std::vector<TData> results, errors;
    void Result(TData& data, uint16_t) { results.push_back(data); }
    void Error(TData& data, uint16_t) { errors.push_back(data); }
};

TEST(NestedExpression, AHundredThousandNestedParenthesesAreASyntaxErrorAndTheElementGoesOn) {
    EnableEvents();
    Results seen;
    TQXMathParse parse;
    parse.ResultType = 1;
    parse.OnResult = MakeLink<&Results::Result>(0, &seen);
    parse.OnError = MakeLink<&Results::Error>(0, &seen);
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    const std::string deepCalls = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += "abs(";
        return text + "-1" + std::string(100000, ')');
    }();
    for (const std::string& text : {deep, deepCalls}) {
        seen = {};
        parse.SetExpression(AnsiString(text));
        TData event;
        Fire(MakeLink<&TQXMathParse::Calc>(0, &parse), event);
        EXPECT_TRUE(seen.results.empty());
        ASSERT_EQ(seen.errors.size(), 1u);
        EXPECT_EQ(seen.errors[0].IntValue, 0) << "a syntax error";

        seen = {};
        parse.SetExpression(AnsiString("abs(3-49.5)*2"));
        Fire(MakeLink<&TQXMathParse::Calc>(0, &parse), event);
        ASSERT_EQ(seen.results.size(), 1u);
        EXPECT_EQ(seen.results[0].RealValue, 93);
    }
    DisableEvents();
}

}  // namespace
