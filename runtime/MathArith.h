#pragma once
// The arithmetic of the expression evaluator. Every operation works on
// doubles and detects its own errors instead of relying on floating-point
// traps: a result that is not a number although no operand was one (an
// invalid operation), or infinite although every operand was finite (an
// overflow or a division by zero), raises a calculation error. Underflow and
// inexact results are not errors. Conversions to 64-bit integers fail beyond
// that range.

#include <cstdint>

namespace mathparse {

// The two kinds of evaluation error, as OnError reports them.
inline constexpr int8_t kSyntaxError = 0;
inline constexpr int8_t kCalcError = 1;

// Thrown inside an evaluation; the evaluator catches it and reports.
struct TMathError {
    int8_t Kind;
};

[[noreturn]] void Fail(int8_t kind);

// The result of an operation on a and b, checked as described above.
double Checked(double result, double a, double b = 0.0);

double Add(double a, double b);
double Sub(double a, double b);
double Mul(double a, double b);
// Any division by zero, 0/0 included, is a calculation error.
double Div(double a, double b);
double Sqrt(double x);
double Ln(double x);
double Exp(double x);

// Rounds half to even. False when the value is not a number or its rounded
// value lies beyond the 64-bit range.
bool TryRoundEven64(double x, int64_t& out);
// The same, raising a calculation error instead of returning false.
int64_t RoundEven64(double x);
// Rounds half to even into the 32-bit range; beyond it a calculation error.
int32_t RoundEven32(double x);
// Cuts toward zero into the 64-bit range; beyond it a calculation error.
int64_t Trunc64(double x);

// div and mod: both operands rounded half to even to 64-bit integers; the
// quotient is cut toward zero and the remainder takes the left operand's
// sign. A right operand that rounds to 0 is a calculation error.
double IntDiv(double a, double b);
double IntMod(double a, double b);

// base ^ exponent. A whole exponent in the 32-bit range is applied by
// repeated squaring (after taking the reciprocal of the base for exponents
// of 0 and below, so 0^0 fails); any other exponent through
// exp(exponent * ln(base)), except that 0 to a positive power is 0.
double Power(double base, double exponent);

}  // namespace mathparse
