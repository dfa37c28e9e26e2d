// The expression element: the behaviour table of texts and settings, the
// integer result, %0, the reported positions and the message box.
#include "runtime/qxMathParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/os/Cp1251.h"
#include "tests/runtime/MathParseProbe.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace qxMathParse_test {

using namespace testsupport;

namespace {

// The rows for PI compare exactly, so the element's own constant must be this same double.
constexpr double kPi = 3.141592653589793;

// What a row expects: a result, a syntax error (kind 0) or a calculation error (kind 1).
enum class Is { Value, Syntax, Calc };

// `value` and `tolerance` matter only for rows that expect a result. Angle mode 1 means degrees.
struct EvalCase {
    std::string text;
    Is is = Is::Value;
    double value = 0;
    double tolerance = 0;  // 0: exactly
    int32_t angleMode = 0;
};

// These helpers keep the table short. Exact compares without tolerance, while Near and Degrees
// allow for rounding in the mathematical functions.
EvalCase Exact(std::string text, double v) { return {std::move(text), Is::Value, v, 0, 0}; }
EvalCase Near(std::string text, double v, double tol = 1e-12) { return {std::move(text), Is::Value, v, tol, 0}; }
EvalCase Degrees(std::string text, double v, double tol = 1e-12) { return {std::move(text), Is::Value, v, tol, 1}; }
EvalCase Syntax(std::string text) { return {std::move(text), Is::Syntax, 0, 0, 0}; }
EvalCase Calc(std::string text) { return {std::move(text), Is::Calc, 0, 0, 0}; }

// GoogleTest finds this function through the namespace of EvalCase, so it has to stay next to the
// type. A failing row is then shown by its text.
void PrintTo(const EvalCase& c, std::ostream* out) {
    *out << '"' << c.text << '"' << (c.angleMode ? " in degrees" : "");
}

// The grammar differs from common notation. A leading sign binds tighter than ^, so -2^2 is (-2)^2
// = 4, and ^ groups from the left, so 2^3^2 is 8^2 = 64. A sign straight after +, -, * or ^ is a
// syntax error, so 2*-3 needs brackets, while mod accepts one: 7 mod -3 is 1.
class MathParseTable : public MathParseFixture, public ::testing::WithParamInterface<EvalCase> {};

}  // namespace

// Operands of div and mod are rounded half to even first: 3.5 div 1 gives 4, 2.5 div 1 gives 2,
// and in 7 Mod 0.4 the divisor becomes 0 and the calculation fails. Hexadecimal numbers keep their
// low 32 bits as a signed value, so $FFFFFFFF is -1 and $100000000 is 0. With a second argument,
// trunc and round go to a multiple of it: trunc(17, 5) is 15.
TEST_P(MathParseTable, MathParse_EvaluatesEachTextToItsValueOrErrorKind) {
    const EvalCase& c = GetParam();
    Configure(c.text, /*resultType=*/1, c.angleMode);
    // This is the fixture's member, which hides the row helper of the same name.
    Calc();
    switch (c.is) {
    case Is::Value:
        // Checking for errors first puts the reported kind and position into the failure message,
        // and stops before a missing result is read.
        ASSERT_EQ(errors.hits.size(), 0u) << "error kind " << parse.ErrorKind() << " at " << parse.Position();
        ASSERT_EQ(results.hits.size(), 1u);
        EXPECT_EQ(LastResult().Kind, dtReal);
        if (c.tolerance == 0) EXPECT_EQ(LastResult().RealValue, c.value);
        else EXPECT_NEAR(LastResult().RealValue, c.value, c.tolerance);
        break;
    case Is::Syntax:
    case Is::Calc:
        EXPECT_EQ(results.hits.size(), 0u);
        ASSERT_EQ(errors.hits.size(), 1u);
        EXPECT_EQ(errors.hits[0].value.Kind, dtInteger);
        // Both kinds of error share the checks above and differ only in the number sent to
        // OnError.
        EXPECT_EQ(errors.hits[0].value.IntValue, c.is == Is::Syntax ? 0 : 1);
        break;
    }
}

// The rows of the behaviour table, then the error conditions of the
// arithmetic, then grammar details. One argument, unconnected, no event value.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, MathParseTable,
    ::testing::Values(
        Syntax("%2"), Syntax("%1.0"), Exact("2.5 div 1", 2), Exact("3.5 div 1", 4), Exact("7 mod -3", 1),
        Calc("5 div 0"), Exact("-7 mod 3", -1), Exact("7 DIV 2", 3), Exact("-7 div 2", -3), Calc("7 Mod 0.4"),
        Exact("-2^2", 4), Exact("2^3^2", 64), Syntax("2^-1"), Exact("2^(-1)", 0.5), Calc("0^0"), Exact("0^0.5", 0),
        Calc("(-8)^(1/3)"), Exact("(-2)^3", -8), Exact("5^0", 1), Calc("0^(-2)"), Exact("0^3", 0), Near("4^0.5", 2),
        Near("2^0.5", std::sqrt(2.0)), Exact("round(2.5)", 2), Exact("round(3.5)", 4), Exact("round(1234, 100)", 1200),
        Exact("trunc(-2.7)", -2), Near("frac(7, 3)", 1), Exact("frac(-2.5)", -0.5), Exact("round(-2.5)", -2),
        Exact("trunc(17, 5)", 15), Exact("min(5)", 5), Exact("max(1, 7, 3)", 7), Near("log(2, 8)", 3),
        Near("lg(1000)", 3), Exact("min(4, -1, 3)", -1), Degrees("sin(90)", 1), Degrees("arcsin(1)", 90, 1e-9),
        Near("arccos(-1)", kPi, 1e-15), Exact("PI", kPi), Exact("Pi", kPi), Exact("SIN(0)", 0),
        Exact("e", 2.718281828459045), Exact("2e3", 2000), Exact("2 e 3", 2000), Syntax("2exp(1)"),
        Exact("1.5 E - 1", 0.15), Exact("$ff", 255), Exact("0xFF", 255), Syntax("0XFF"), Exact("$FFFFFFFF", -1),
        Exact("$100000000", 0), Exact("1 +\t2", 3), Syntax("1\r\n+2"), Syntax("1\n"), Syntax(""),
        // Calculation errors: division by zero, invalid operations, overflow,
        // integer conversions beyond 64 bits.
        Calc("1/0"), Calc("0/0"), Calc("sqrt(-1)"), Calc("ln(0)"), Calc("ln(-1)"), Calc("lg(0)"), Calc("log(1, 5)"),
        Calc("1e308*10"), Calc("exp(1000)"), Calc("th(355)"), Calc("ch(-1000)"), Calc("ctg(0)"), Calc("arccos(2)"),
        Calc("arcsin(-1.5)"), Calc("sqr(1e200)"), Calc("round(1e19)"), Calc("trunc(-1e19)"), Calc("1e19 div 1"),
        Calc("1e999"), Calc("10^400"), Calc("0.5^(-2000)"), Calc("arcth(1)"), Calc("arcch(0.5)"), Calc("cth(0)"),
        Calc("round(5, 0)"), Calc("-1e308-1e308"),
        // Underflow and inexact results are not errors.
        Exact("1e-300*1e-300", 0), Exact("exp(-1000)", 0), Near("th(354)", 1), Near("1/3", 1.0 / 3),
        Exact("2^(-1080)", 0), Exact("sin(1e19)", 0), Exact("cos(-1e19)", 0),
        // Functions.
        Exact("sqr(3)", 9), Exact("sqrt(16)", 4), Exact("abs(-3)", 3), Exact("sign(-0.1)", -1), Exact("sign(0)", 0),
        Exact("sign(7)", 1), Exact("exp(0)", 1), Near("ln(e)", 1), Near("atan(1, 1)", kPi / 4),
        Near("arctg(1)", kPi / 4), Near("arcctg(-1)", 3 * kPi / 4), Exact("cos(0)", 1), Exact("tg(0)", 0),
        Exact("ch(0)", 1), Exact("sh(0)", 0), Near("sh(1)", std::sinh(1.0)), Near("ch(1)", std::cosh(1.0)),
        Near("th(1)", std::tanh(1.0)), Near("cth(1)", 1 / std::tanh(1.0)), Exact("arcsh(0)", 0), Exact("arcch(1)", 0),
        Exact("arcth(0)", 0), Near("arccth(3)", std::log(2.0) / 2), Near("arcsh(1)", std::asinh(1.0)),
        Degrees("cos(180)", -1), Degrees("tg(45)", 1), Degrees("ctg(45)", 1), Degrees("arctg(1)", 45),
        Degrees("atan(-1, 0)", -90),
        // Grammar.
        Syntax("2*-3"), Syntax("2--3"), Exact("2*(-3)", -6), Exact("-(2+3)*2", -10), Exact("+2*3", 6), Syntax("2*+3"),
        Exact(".5+5.", 5.5), Syntax("."), Syntax("2 3"), Syntax("foo(1)"), Syntax("sin 1"), Syntax("sqrt(4, 1)"),
        Syntax("atan(1)"), Syntax("log(8)"), Syntax("max()"), Syntax("(1))"), Syntax("pi(1)"), Syntax("1+"),
        Syntax("%"), Syntax("%a"), Syntax("%-1"), Syntax("1 # 2"), Syntax(std::string("абв"_cp)),
        Exact("1\x01 garbage after the end mark", 1), Exact("8 - 2 - 1", 5), Exact("8 / 2 / 2", 2),
        Exact("2 + 3 * 4", 14), Exact("2 * 3 ^ 2", 18)));

// The result is rounded to a 64-bit integer, of which the low 32 bits are kept. 4294967295 has all
// of these bits set and reads as -1, 2^40+7 keeps only the 7, and -2^63 has none of them set.
TEST_F(MathParseFixture, MathParse_IntegerResultRoundsHalvesToEvenAndKeepsTheLow32Bits) {
    const struct {
        const char* text;
        int32_t value;
    } rows[] = {{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"4294967295", -1}, {"2^40+7", 7}, {"-9223372036854775808", 0}};
    for (const auto& row : rows) {
        Configure(row.text, 0);
        Calc();
        ASSERT_FALSE(results.hits.empty()) << row.text;
        EXPECT_EQ(LastResult().Kind, dtInteger) << row.text;
        EXPECT_EQ(LastResult().IntValue, row.value) << row.text;
    }
    EXPECT_TRUE(errors.hits.empty());
}

// 1e19 is a valid Real but lies above 2^63, so the error arises only in the final conversion. By
// then all four characters have been consumed.
TEST_F(MathParseFixture, MathParse_IntegerResultBeyond64BitsIsACalculationError) {
    Configure("1e19", 0);
    Calc();
    EXPECT_TRUE(results.hits.empty());
    ASSERT_EQ(errors.hits.size(), 1u);
    EXPECT_EQ(errors.hits[0].value.IntValue, 1);
    EXPECT_EQ(parse.Position(), 4);
}

// The stored values run 0.4, 0.8, 1.2, 1.6 and are rounded only on output. If the rounded result
// were fed back, 0.4 would become 0 each time and the sum would never grow.
TEST_F(MathParseFixture, MathParse_PreviousResultAccumulatesUnroundedAcrossCalcs) {
    Configure("%0+0.4", 0);
    for (int i = 0; i < 4; ++i) Calc();
    EXPECT_EQ(results.Integers(), (std::vector<int32_t>{0, 1, 1, 2}));
    EXPECT_NEAR(parse.PreviousResult(), 1.6, 1e-12);
}

// The last argument of Configure is the default, so two calculations give 8 and 9. The failed 1/0
// puts the previous result back to 7, and the next %0 reads that.
TEST_F(MathParseFixture, MathParse_PreviousResultAfterAFailureIsTheDefault) {
    Configure("%0+1", 1, 0, 1, 7);
    Calc();
    Calc();
    EXPECT_EQ(LastResult().RealValue, 9);
    parse.SetExpression("1/0");
    Calc();
    parse.SetExpression("%0");
    Calc();
    EXPECT_EQ(LastResult().RealValue, 7) << "the default, not the last good value 9";
    parse.SetExpression("%0+1");
    Calc();
    EXPECT_EQ(LastResult().RealValue, 8);
}

// The stored 2 is dropped as soon as the default is set, so the next result is 10 + 1.
TEST_F(MathParseFixture, MathParse_SettingDefaultResetsThePreviousResult) {
    Configure("%0+1");
    Calc();
    Calc();
    EXPECT_EQ(LastResult().RealValue, 2);
    parse.SetDefault(10);
    Calc();
    EXPECT_EQ(LastResult().RealValue, 11);
}

// Works without the fixture, because Configure would set a default. The test therefore has to
// switch events on and off itself.
TEST(MathParse, MathParse_PreviousResultStartsAtDefaultWhenDefaultWasNeverSet) {
    EnableEvents();
    TQXMathParse parse;
    Recorder results;
    parse.OnResult = results.Link();
    parse.SetExpression("%0+1");
    parse.ResultType = 1;
    TData data;
    Fire(MakeLink<&TQXMathParse::Calc>(0, &parse), data);
    Fire(MakeLink<&TQXMathParse::Calc>(0, &parse), data);
    // Events go off before the first ASSERT, which could leave the test early and keep them on for
    // later tests.
    DisableEvents();
    ASSERT_EQ(results.hits.size(), 2u);
    EXPECT_EQ(results.hits[0].value.RealValue, 1);
    EXPECT_EQ(results.hits[1].value.RealValue, 2);
}

namespace {

// `position` counts characters from 1, and 0 means that nothing was consumed.
struct PositionCase {
    const char* text;
    int32_t kind;
    int16_t position;
};

class MathParsePosition : public MathParseFixture, public ::testing::WithParamInterface<PositionCase> {};

}  // namespace

// In "2+*3" the scanner has read the * as third character when it fails. The # in "1+#" belongs to
// no token and is not consumed, so the position stays at 2. Blanks do count, which gives 2 for a
// text of two blanks.
TEST_P(MathParsePosition, MathParse_ReportsTheLastCharacterTheScannerConsumed) {
    const PositionCase& c = GetParam();
    Configure(c.text);
    Calc();
    ASSERT_EQ(errors.hits.size(), 1u);
    EXPECT_EQ(errors.hits[0].value.IntValue, c.kind);
    EXPECT_EQ(parse.Position(), c.position);
    EXPECT_EQ(parse.ErrorKind(), c.kind);
}

INSTANTIATE_TEST_SUITE_P(Positions, MathParsePosition,
                         ::testing::Values(PositionCase{"2+*3", 0, 3}, PositionCase{"1/0", 1, 3},
                                           PositionCase{"sqrt(-1)", 1, 8}, PositionCase{"(1+2", 0, 4},
                                           PositionCase{"", 0, 0}, PositionCase{"1+#", 0, 2}, PositionCase{"%2", 0, 2},
                                           PositionCase{"  ", 0, 2}));

// Both fields go back to -1, since 0 is a real position and also a real error kind.
TEST_F(MathParseFixture, MathParse_SuccessClearsThePosition) {
    Configure("1/0");
    Calc();
    parse.SetExpression("1");
    Calc();
    EXPECT_EQ(parse.Position(), -1);
    EXPECT_EQ(parse.ErrorKind(), -1);
}

namespace {

// The box text as our message box writes it: caption, text, in UTF-8.
std::string BoxShownFor(const char* text, TData& data) {
    // A separate element is used because its OnError stays unconnected, and only then is the box
    // shown. `data` is a reference so that the caller can see what a failure does to it.
    TQXMathParse parse;
    parse.SetArgumentCount(1);
    parse.SetExpression(text);
    parse.SetDefault(0);
    parse.SetAngleMode(0);
    ::testing::internal::CaptureStderr();
    // Only this call runs between the start and the end of the capture, so the returned text is
    // the box and nothing else.
    Fire(MakeLink<&TQXMathParse::Calc>(0, &parse), data);
    return ::testing::internal::GetCapturedStderr();
}

}  // namespace

// The empty text is a syntax error at position 0, and 1/0 is a calculation error after its third
// character, so both wordings are covered.
TEST_F(MathParseFixture, MathParse_UnconnectedOnErrorShowsTheKindAndPositionInABox) {
    TData data;
    EXPECT_EQ(BoxShownFor("", data),
              "String-Debug: Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 0\n");
    EXPECT_EQ(BoxShownFor("1/0", data),
              "String-Debug: Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 3\n");
}

// ErrorText returns Windows-1251 bytes while the box output is UTF-8, so the text is converted on
// its way to the box.
TEST_F(MathParseFixture, MathParse_ErrorTextIsWindows1251) {
    EXPECT_EQ(TQXMathParse::ErrorText(0, 12),
              std::string("Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 12"_cp));
}

// Going through BoxShownFor also keeps the box text out of the test output. The text it returns is
// not needed here.
TEST_F(MathParseFixture, MathParse_AFailureWithoutOnErrorForwardsNothingAndLeavesTheValue) {
    TData data = Int(5);
    BoxShownFor("2+*3", data);
    EXPECT_EQ(data.Kind, dtInteger);
    EXPECT_EQ(data.IntValue, 5);
}

// With OnResult cleared, the result stays in the event value, which Calc returns. The text that
// was sent in has been replaced by 42.
TEST_F(MathParseFixture, MathParse_ResultIsForwardedToTheCaller) {
    parse.OnResult = TLink();
    Configure("6*7", 0);
    const TData after = Calc(Str("ignored"));
    EXPECT_EQ(after.Kind, dtInteger);
    EXPECT_EQ(after.IntValue, 42);
}

}  // namespace qxMathParse_test
