#include "runtime/MathEvaluator.h"

#include <algorithm>
#include <cmath>

#include "runtime/MathArith.h"

namespace mathparse {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kE = 2.718281828459045;

// The number after "%": saturates instead of wrapping, so a huge number
// cannot alias a valid argument.
int64_t ArgumentNumber(std::string_view digits) {
    int64_t k = 0;
    for (char c : digits) k = std::min<int64_t>(k * 10 + (c - '0'), INT32_MAX + int64_t(1));
    return k;
}

// Hex digits accumulate into 32 bits (the low ones when there are more than
// eight) and read as a signed integer: $FFFFFFFF is -1.
double HexValue(std::string_view digits) {
    uint32_t v = 0;
    for (char c : digits) {
        const uint32_t d = c <= '9' ? uint32_t(c - '0') : uint32_t((c | 0x20) - 'a' + 10);
        v = v * 16u + d;
    }
    return static_cast<int32_t>(v);
}

}  // namespace

void TMathEvaluator::SetArgumentCount(int32_t count) {
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    cache_.assign(n, 0.0);
    cached_.assign(n, false);
}

int32_t TMathEvaluator::ArgumentCount() const {
    const std::size_t links = inputs_->Arguments ? inputs_->Arguments->size() : 0;
    return static_cast<int32_t>(std::min(links, cache_.size()));
}

TMathOutcome TMathEvaluator::Evaluate(std::string_view text, const TMathInputs& inputs) {
    std::fill(cached_.begin(), cached_.end(), false);
    inputs_ = &inputs;
    depth_ = 0;
    scanner_.Reset(text);
    TMathOutcome outcome;
    try {
        if (text.size() > static_cast<std::size_t>(kMaxExpressionLength) + 1) Fail(kSyntaxError);
        Next();
        outcome.Value = Expression();
        if (scanner_.Token().Kind != TTokenKind::End) Fail(kSyntaxError);
        outcome.Ok = true;
    } catch (const TMathError& error) {
        outcome.ErrorKind = error.Kind;
    }
    outcome.Position = scanner_.Position();
    inputs_ = nullptr;
    return outcome;
}

void TMathEvaluator::Expect(char delimiter) const {
    if (!scanner_.IsDelimiter(delimiter)) Fail(kSyntaxError);
}

// Each nested expression is one level of recursion; the limit keeps a text
// of many thousand "(" a syntax error instead of a stack overflow.
double TMathEvaluator::Expression() {
    if (depth_ > kMaxNesting) Fail(kSyntaxError);
    ++depth_;
    double v = Term();
    for (;;) {
        if (scanner_.IsOperator('+')) {
            Next();
            v = Add(v, Term());
        } else if (scanner_.IsOperator('-')) {
            Next();
            v = Sub(v, Term());
        } else {
            break;
        }
    }
    --depth_;
    return v;
}

double TMathEvaluator::Term() {
    double v = Power();
    for (;;) {
        if (scanner_.IsOperator('*')) {
            Next();
            v = Mul(v, Power());
        } else if (scanner_.IsOperator('/')) {
            Next();
            v = Div(v, Power());
        } else if (scanner_.IsName("div")) {
            Next();
            v = IntDiv(v, Power());
        } else if (scanner_.IsName("mod")) {
            Next();
            v = IntMod(v, Power());
        } else {
            return v;
        }
    }
}

double TMathEvaluator::Power() {
    double v = Signed();
    while (scanner_.IsOperator('^')) {
        Next();
        v = mathparse::Power(v, Signed());
    }
    return v;
}

double TMathEvaluator::Signed() {
    if (scanner_.IsOperator('-')) {
        Next();
        return -Factor();
    }
    if (scanner_.IsOperator('+')) Next();
    return Factor();
}

double TMathEvaluator::Factor() {
    const TToken& token = scanner_.Token();
    switch (token.Kind) {
    case TTokenKind::Delimiter:
        if (token.Text[0] == '%') return Argument();
        if (token.Text[0] == '(') {
            Next();
            const double v = Expression();
            Expect(')');
            Next();
            return v;
        }
        break;
    case TTokenKind::Integer:
    case TTokenKind::Real: return Numeral(StrToReal(token.Text));
    case TTokenKind::Hex: return Numeral(HexValue(token.Text));
    case TTokenKind::Name: return NameFactor();
    default: break;
    }
    Fail(kSyntaxError);
}

// A numeral beyond the double range (1e999) is an overflow.
double TMathEvaluator::Numeral(double value) {
    if (!std::isfinite(value)) Fail(kCalcError);
    Next();
    return value;
}

double TMathEvaluator::NameFactor() {
    if (scanner_.IsName("pi")) return Numeral(kPi);
    if (scanner_.IsName("e")) return Numeral(kE);
    const TFunctionInfo* function = FindFunction(scanner_.Token().Text);
    if (!function) Fail(kSyntaxError);
    return Call(*function);
}

// name "(" expression { "," expression } ")". The function is applied once
// the ")" is read and before the token after it, so an error reports the
// position of the ")".
double TMathEvaluator::Call(const TFunctionInfo& function) {
    Next();
    Expect('(');
    Next();
    double args[2] = {Expression(), 0.0};
    int count = 1;
    if (function.MaxArgs == 0) {
        while (scanner_.IsDelimiter(',')) {
            Next();
            args[0] = FoldFunction(function.Id, args[0], Expression());
        }
    } else {
        while (count < function.MaxArgs && scanner_.IsDelimiter(',')) {
            Next();
            args[count++] = Expression();
        }
    }
    if (count < function.MinArgs) Fail(kSyntaxError);
    Expect(')');
    const double v = ApplyFunction(function.Id, args, count, inputs_->AngleFactor);
    Next();
    return v;
}

// "%" k, then one of the forms %k[i], %k[i,j], %k(x) or plain %k.
double TMathEvaluator::Argument() {
    Next();
    if (scanner_.Token().Kind != TTokenKind::Integer) Fail(kSyntaxError);
    const int64_t k = ArgumentNumber(scanner_.Token().Text);
    if (k == 0) {
        Next();
        return inputs_->Previous;
    }
    if (k > ArgumentCount()) Fail(kSyntaxError);
    Next();
    if (scanner_.IsDelimiter('[')) return Bracketed(static_cast<int32_t>(k));
    if (scanner_.IsDelimiter('(')) return CallThrough(static_cast<int32_t>(k));
    return Plain(static_cast<int32_t>(k));  // the token after %k stays current
}

// %k[i] reads an item of the array behind data point k, %k[i,j] a cell of
// the matrix behind it. The record is pulled once the form is known, at
// every occurrence.
double TMathEvaluator::Bracketed(int32_t k) {
    Next();
    const double i = Expression();
    if (scanner_.IsDelimiter(',')) {
        TMatrixAccess* matrix = ReadMatrix(Link(k));
        if (!matrix || !matrix->GetCell) Fail(kCalcError);
        Next();
        const double j = Expression();
        Expect(']');
        TData cell;
        matrix->GetCell(matrix->Owner, RoundEven32(i), RoundEven32(j), cell);
        if (cell.Kind == dtNULL) Fail(kCalcError);
        Next();
        return ToReal(cell);
    }
    TArrayAccess* array = ReadArray(Link(k));
    if (!array || !array->GetItem) Fail(kCalcError);
    Expect(']');
    TData index;
    MakeReal(i, index);
    TData item;
    if (!array->GetItem(array->Owner, index, item)) Fail(kCalcError);
    Next();
    return ToReal(item);
}

// %k(x): the neighbour's value point receives a Real x and replaces it with
// the function's value. Unconnected gives Break, which reads as 0.
double TMathEvaluator::CallThrough(int32_t k) {
    Next();
    const double x = Expression();
    Expect(')');
    TData value;
    MakeReal(x, value);
    PullOrBreak(value, Link(k));
    if (value.Kind == dtNULL) Fail(kCalcError);
    Next();
    return ToReal(value);
}

// A plain %k is fetched once per evaluation: from its data point when that
// gives a value, else from the event value, which it then uses up.
double TMathEvaluator::Plain(int32_t k) {
    const std::size_t slot = static_cast<std::size_t>(k - 1);
    if (cached_[slot]) return cache_[slot];
    const TData value = ReadData(*inputs_->Event, Link(k));
    // A neighbour signals an error with a NULL value carrying this text; its
    // integer part chooses the kind.
    if (value.Kind == dtNULL && value.StrValue == std::string_view("MathParse Exception"))
        Fail(value.IntValue > 0 ? kCalcError : kSyntaxError);
    cache_[slot] = ToReal(value);
    cached_[slot] = true;
    return cache_[slot];
}

}  // namespace mathparse
