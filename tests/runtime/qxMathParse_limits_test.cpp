// Limits of the expression element: nesting depth and text length.
#include "runtime/qxMathParse.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/MathEvaluator.h"
#include "tests/runtime/MathParseProbe.h"

using namespace testsupport;

namespace {

// `open` may be longer than a bracket but must contain exactly one "(", since each level is closed
// by one ")". For example, "abs(" with two levels around "-3" gives "abs(abs(-3))".
std::string Nested(const std::string& open, int levels, const std::string& inner) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += open;
    text += inner;
    text += std::string(std::size_t(levels), ')');
    return text;
}

class MathParseLimits : public MathParseFixture {
protected:
    void Eval(const std::string& text) {
        results.hits.clear();
        errors.hits.clear();
        Configure(text);
        Calc();
    }
};

}  // namespace

// The limit itself is still allowed, for plain brackets as well as for function calls.
TEST_F(MathParseLimits, MathParse_ThousandNestedLevelsEvaluate) {
    Eval(Nested("(", mathparse::kMaxNesting, "1+1"));
    ASSERT_EQ(results.hits.size(), 1u);
    EXPECT_EQ(LastResult().RealValue, 2);
    Eval(Nested("abs(", mathparse::kMaxNesting, "-3"));
    ASSERT_EQ(results.hits.size(), 1u);
    EXPECT_EQ(LastResult().RealValue, 3);
}

// With a limit of N the text starts with N + 1 brackets, so the 1 that follows is character N + 2.
TEST_F(MathParseLimits, MathParse_OneLevelBeyondTheLimitIsASyntaxError) {
    Eval(Nested("(", mathparse::kMaxNesting + 1, "1"));
    EXPECT_TRUE(results.hits.empty());
    ASSERT_EQ(errors.hits.size(), 1u);
    EXPECT_EQ(errors.hits[0].value.IntValue, 0);
    // The level is entered once the token after its "(" has been read: the 1.
    EXPECT_EQ(parse.Position(), mathparse::kMaxNesting + 2);
}

TEST_F(MathParseLimits, MathParse_HostileNestingIsASyntaxErrorNotACrash) {
    // Within the length limit, every way of nesting stops at the depth limit.
    for (const std::string open : {"(", "sin(", "-(", "%1[", "%1(", "max(1,"}) {
        // The opening part is repeated as long as another copy fits, which keeps the text within
        // the length limit, so it is scanned and not refused for its length.
        std::string text;
        while (text.size() + open.size() <= std::size_t(mathparse::kMaxExpressionLength)) text += open;
        Eval(text);
        ASSERT_EQ(errors.hits.size(), 1u) << open;
        EXPECT_EQ(errors.hits[0].value.IntValue, 0) << open;
    }
    Eval(std::string(100000, '('));
    ASSERT_EQ(errors.hits.size(), 1u);
    EXPECT_EQ(errors.hits[0].value.IntValue, 0);
}

// The blanks fill the text up to exactly the allowed length without changing its value.
TEST_F(MathParseLimits, MathParse_TextOfTheLongestLengthEvaluates) {
    std::string text = "1";
    text.resize(mathparse::kMaxExpressionLength, ' ');
    Eval(text);
    ASSERT_EQ(results.hits.size(), 1u);
    EXPECT_EQ(LastResult().RealValue, 1);
    // Positions count consumed characters from 1, so an unreadable last character leaves the
    // position one short of the length.
    text[text.size() - 1] = '#';
    Eval(text);
    EXPECT_EQ(parse.Position(), mathparse::kMaxExpressionLength - 1) << "the # is never consumed";
}

// The text differs from the longest accepted one by a single blank, so its length is the only
// reason to refuse it. Position 0 means that no character was consumed.
TEST_F(MathParseLimits, MathParse_LongerTextIsRefusedWithASyntaxErrorAtPositionZero) {
    std::string text = "1";
    text.resize(mathparse::kMaxExpressionLength + 1, ' ');
    Eval(text);
    EXPECT_TRUE(results.hits.empty());
    ASSERT_EQ(errors.hits.size(), 1u);
    EXPECT_EQ(errors.hits[0].value.IntValue, 0);
    EXPECT_EQ(parse.Position(), 0);
    // Far longer texts do not wrap the 16-bit position either.
    Eval(std::string(70000, '1'));
    EXPECT_EQ(errors.hits.size(), 1u);
    EXPECT_EQ(parse.Position(), 0);
}
