#include "runtime/qxMathParse.h"

#include <string>

#include "platform/os/Cp1251.h"
#include "runtime/MathArith.h"

namespace {

constexpr double kDegree = 0.017453292519943295;  // pi/180

}  // namespace

void TQXMathParse::SetArgumentCount(int32_t count) {
    const std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    Argument.resize(n);
    evaluator_.SetArgumentCount(static_cast<int32_t>(n));
}

void TQXMathParse::SetExpression(const AnsiString& text) {
    std::string marked(text.View());
    marked.push_back(mathparse::kEndMark);
    expression_ = AnsiString(marked);
}

void TQXMathParse::SetDefault(double value) {
    default_ = value;
    previous_ = value;
    position_ = -1;
    errorKind_ = -1;
}

void TQXMathParse::SetAngleMode(int32_t mode) { angleFactor_ = mode == 0 ? 1.0 : kDegree; }

void TQXMathParse::Calc(TData& data, uint16_t) {
    event_ = data;
    // After a failure (or before any success) %0 starts again from Default.
    if (position_ >= 0) previous_ = default_;
    errorKind_ = -1;
    mathparse::TMathInputs inputs;
    inputs.Arguments = &Argument;
    inputs.Event = &event_;
    inputs.Previous = previous_;
    inputs.AngleFactor = angleFactor_;
    mathparse::TMathOutcome outcome = evaluator_.Evaluate(expression_.View(), inputs);
    // The event value may refer into the caller's value chain: keep none of it.
    event_ = TData();

    int64_t rounded = 0;
    if (outcome.Ok && ResultType == 0 && !mathparse::TryRoundEven64(outcome.Value, rounded)) {
        outcome.Ok = false;
        outcome.ErrorKind = mathparse::kCalcError;
    }
    // The reported position is the last character the scanner consumed.
    position_ = static_cast<int16_t>(outcome.Position - 1);
    if (!outcome.Ok) {
        errorKind_ = outcome.ErrorKind;
        Report(data);
        return;
    }
    previous_ = outcome.Value;
    position_ = -1;
    if (ResultType == 0) ForwardInteger(data, OnResult, static_cast<int32_t>(static_cast<uint32_t>(rounded)));
    else ForwardReal(data, OnResult, outcome.Value);
}

// OnError gets the kind; without it the user sees a box with the position.
// The value that arrived is left as it came when nothing is forwarded.
void TQXMathParse::Report(TData& data) {
    if (OnError.Connected()) ForwardInteger(data, OnError, errorKind_);
    else DebugMessage(ErrorText(errorKind_, position_));
}

std::string TQXMathParse::ErrorText(int16_t kind, int16_t position) {
    std::string text(kind == mathparse::kSyntaxError ? "Ошибка синтаксиса в элементе MathParser"_cp
                                                     : "Ошибка вычисления в элементе MathParser"_cp);
    text += "\r\n";
    text += "Обнаружена в позиции "_cp;
    text += std::to_string(position);
    return text;
}
