#include "runtime/MathArith.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace mathparse {

namespace {

constexpr double kTwo63 = 9223372036854775808.0;

// A wider intermediate stored as a double, with the overflow check of an
// ordinary result. Values within DBL_MAX convert without leaving the range.
double Narrow(long double r, double a, double b) {
    if (std::isnan(r)) return Checked(std::numeric_limits<double>::quiet_NaN(), a, b);
    if (std::fabs(r) > static_cast<long double>(DBL_MAX)) {
        const double inf = std::numeric_limits<double>::infinity();
        return Checked(r < 0 ? -inf : inf, a, b);
    }
    return static_cast<double>(r);
}

// Repeated squaring over the bits of |n|, in extended precision; only the
// final result is stored as a double.
double WholePower(double base, int32_t n, double exponent) {
    long double b = base;
    if (n <= 0) {
        if (base == 0) Fail(kCalcError);
        b = 1.0L / b;
    }
    uint32_t bits = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    long double r = 1.0L;
    while (bits != 0) {
        if (bits & 1u) r *= b;
        bits >>= 1;
        if (bits != 0) b *= b;
    }
    return Narrow(r, base, exponent);
}

}  // namespace

void Fail(int8_t kind) { throw TMathError{kind}; }

double Checked(double result, double a, double b) {
    if (std::isnan(result) && !std::isnan(a) && !std::isnan(b)) Fail(kCalcError);
    if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) Fail(kCalcError);
    return result;
}

double Add(double a, double b) { return Checked(a + b, a, b); }
double Sub(double a, double b) { return Checked(a - b, a, b); }
double Mul(double a, double b) { return Checked(a * b, a, b); }

double Div(double a, double b) {
    if (b == 0) Fail(kCalcError);
    return Checked(a / b, a, b);
}

double Sqrt(double x) { return Checked(std::sqrt(x), x); }
double Ln(double x) { return Checked(std::log(x), x); }
double Exp(double x) { return Checked(std::exp(x), x); }

bool TryRoundEven64(double x, int64_t& out) {
    const double r = std::nearbyint(x);  // the default mode rounds halves to even
    if (!(r >= -kTwo63 && r < kTwo63)) return false;
    out = static_cast<int64_t>(r);
    return true;
}

int64_t RoundEven64(double x) {
    int64_t out = 0;
    if (!TryRoundEven64(x, out)) Fail(kCalcError);
    return out;
}

int32_t RoundEven32(double x) {
    const double r = std::nearbyint(x);
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max())) Fail(kCalcError);
    return static_cast<int32_t>(r);
}

int64_t Trunc64(double x) {
    const double r = std::trunc(x);
    if (!(r >= -kTwo63 && r < kTwo63)) Fail(kCalcError);
    return static_cast<int64_t>(r);
}

double IntDiv(double a, double b) {
    const int64_t x = RoundEven64(a);
    const int64_t y = RoundEven64(b);
    if (y == 0) Fail(kCalcError);
    // The one quotient beyond the 64-bit range.
    if (x == std::numeric_limits<int64_t>::min() && y == -1) Fail(kCalcError);
    return static_cast<double>(x / y);
}

double IntMod(double a, double b) {
    const int64_t x = RoundEven64(a);
    const int64_t y = RoundEven64(b);
    if (y == 0) Fail(kCalcError);
    if (y == -1) return 0.0;  // also for the smallest x, whose quotient overflows
    return static_cast<double>(x % y);
}

double Power(double base, double exponent) {
    const double n = std::nearbyint(exponent);
    if (n == exponent && n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        return WholePower(base, static_cast<int32_t>(n), exponent);
    if (base == 0 && exponent > 0) return 0.0;
    // ln of a negative base is invalid, ln 0 divides by zero: both fail here.
    const long double lnBase = std::log(static_cast<long double>(base));
    if (std::isnan(lnBase) && !std::isnan(base)) Fail(kCalcError);
    if (std::isinf(lnBase) && std::isfinite(base)) Fail(kCalcError);
    const long double product = static_cast<long double>(exponent) * lnBase;
    if (std::isnan(product) && !std::isnan(exponent) && !std::isnan(lnBase)) Fail(kCalcError);
    return Narrow(std::exp(product), base, exponent);
}

}  // namespace mathparse
