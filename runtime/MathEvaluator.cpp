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
    cached_.assign(n, 0);
}

// The arguments that can be referred to are those with both a data point and
// a cache slot.
TMathOutcome TMathEvaluator::Evaluate(std::string_view text, const TMathInputs& inputs) {
    const std::size_t links = inputs.Arguments ? inputs.Arguments->size() : 0;
    const int32_t count = static_cast<int32_t>(std::min(links, cache_.size()));
    if (count != compiledCount_ || text != compiledText_) Compile(text, count);
    std::fill(cached_.begin(), cached_.end(), 0);
    return program_.Run(inputs, cache_.data(), cached_.data());
}

// Parses the whole text as an evaluation would. An error found while
// parsing becomes the program's last step, so the actions before it still
// run (and fetch their arguments) before the evaluation fails there.
void TMathEvaluator::Compile(std::string_view text, int32_t argumentCount) {
    compiledText_.assign(text);
    compiledCount_ = argumentCount;
    argumentCount_ = argumentCount;
    program_.Clear();
    depth_ = 0;
    scanner_.Reset(compiledText_);
    try {
        if (text.size() > static_cast<std::size_t>(kMaxExpressionLength) + 1) Fail(kSyntaxError);
        Next();
        Expression();
        if (scanner_.Token().Kind != TTokenKind::End) Fail(kSyntaxError);
        program_.SetEnd(scanner_.Position());
    } catch (const TMathError& error) {
        TMathStep step;
        step.Op = TMathOp::Fail;
        step.ErrorKind = error.Kind;
        step.Position = scanner_.Position();
        program_.Emit(step);
    }
}

void TMathEvaluator::Emit(TMathOp op, int32_t k, double value) {
    TMathStep step;
    step.Op = op;
    step.K = k;
    step.Value = value;
    step.Position = scanner_.Position();
    program_.Emit(step);
}

void TMathEvaluator::EmitFunction(TMathOp op, TFunction function, uint8_t count) {
    TMathStep step;
    step.Op = op;
    step.Function = function;
    step.Count = count;
    step.Position = scanner_.Position();
    program_.Emit(step);
}

void TMathEvaluator::Expect(char delimiter) const {
    if (!scanner_.IsDelimiter(delimiter)) Fail(kSyntaxError);
}

// Each nested expression is one level of recursion; the limit keeps a text
// of many thousand "(" a syntax error instead of a stack overflow. An
// operation happens once its right operand has been parsed.
void TMathEvaluator::Expression() {
    if (depth_ > kMaxNesting) Fail(kSyntaxError);
    ++depth_;
    Term();
    for (;;) {
        if (scanner_.IsOperator('+')) {
            Next();
            Term();
            Emit(TMathOp::Add);
        } else if (scanner_.IsOperator('-')) {
            Next();
            Term();
            Emit(TMathOp::Sub);
        } else {
            break;
        }
    }
    --depth_;
}

void TMathEvaluator::Term() {
    Power();
    for (;;) {
        TMathOp op = TMathOp::Mul;
        if (scanner_.IsOperator('*')) op = TMathOp::Mul;
        else if (scanner_.IsOperator('/')) op = TMathOp::Div;
        else if (scanner_.IsName("div")) op = TMathOp::IntDiv;
        else if (scanner_.IsName("mod")) op = TMathOp::IntMod;
        else return;
        Next();
        Power();
        Emit(op);
    }
}

void TMathEvaluator::Power() {
    Signed();
    while (scanner_.IsOperator('^')) {
        Next();
        Signed();
        Emit(TMathOp::Power);
    }
}

void TMathEvaluator::Signed() {
    if (scanner_.IsOperator('-')) {
        Next();
        Factor();
        Emit(TMathOp::Negate);
        return;
    }
    if (scanner_.IsOperator('+')) Next();
    Factor();
}

void TMathEvaluator::Factor() {
    const TToken& token = scanner_.Token();
    switch (token.Kind) {
    case TTokenKind::Delimiter:
        if (token.Text[0] == '%') return Argument();
        if (token.Text[0] == '(') {
            Next();
            Expression();
            Expect(')');
            Next();
            return;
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
void TMathEvaluator::Numeral(double value) {
    if (!std::isfinite(value)) Fail(kCalcError);
    Emit(TMathOp::Number, 0, value);
    Next();
}

void TMathEvaluator::NameFactor() {
    if (scanner_.IsName("pi")) return Numeral(kPi);
    if (scanner_.IsName("e")) return Numeral(kE);
    const TFunctionInfo* function = FindFunction(scanner_.Token().Text);
    if (!function) Fail(kSyntaxError);
    Call(*function);
}

// name "(" expression { "," expression } ")". The function is applied once
// the ")" is read and before the token after it, so an error reports the
// position of the ")".
void TMathEvaluator::Call(const TFunctionInfo& function) {
    Next();
    Expect('(');
    Next();
    Expression();
    uint8_t count = 1;
    if (function.MaxArgs == 0) {
        while (scanner_.IsDelimiter(',')) {
            Next();
            Expression();
            EmitFunction(TMathOp::Fold, function.Id, 0);
        }
    } else {
        while (count < function.MaxArgs && scanner_.IsDelimiter(',')) {
            Next();
            Expression();
            ++count;
        }
    }
    if (count < function.MinArgs) Fail(kSyntaxError);
    Expect(')');
    EmitFunction(TMathOp::Apply, function.Id, count);
    Next();
}

// "%" k, then one of the forms %k[i], %k[i,j], %k(x) or plain %k.
void TMathEvaluator::Argument() {
    Next();
    if (scanner_.Token().Kind != TTokenKind::Integer) Fail(kSyntaxError);
    const int64_t k = ArgumentNumber(scanner_.Token().Text);
    if (k == 0) {
        Next();
        Emit(TMathOp::Previous);
        return;
    }
    if (k > argumentCount_) Fail(kSyntaxError);
    Next();
    if (scanner_.IsDelimiter('[')) return Bracketed(static_cast<int32_t>(k));
    if (scanner_.IsDelimiter('(')) return CallThrough(static_cast<int32_t>(k));
    Emit(TMathOp::Plain, static_cast<int32_t>(k));  // the token after %k stays current
}

// %k[i] reads an item of the array behind data point k, %k[i,j] a cell of
// the matrix behind it. The record is pulled once the form is known, at
// every occurrence.
void TMathEvaluator::Bracketed(int32_t k) {
    Next();
    Expression();
    if (scanner_.IsDelimiter(',')) {
        Emit(TMathOp::ReadMatrix, k);
        Next();
        Expression();
        Expect(']');
        Emit(TMathOp::MatrixCell);
        Next();
        return;
    }
    Emit(TMathOp::ReadArray, k);
    Expect(']');
    Emit(TMathOp::ArrayItem);
    Next();
}

// %k(x): the neighbour's value point is called once the ")" is read.
void TMathEvaluator::CallThrough(int32_t k) {
    Next();
    Expression();
    Expect(')');
    Emit(TMathOp::CallThrough, k);
    Next();
}

}  // namespace mathparse
