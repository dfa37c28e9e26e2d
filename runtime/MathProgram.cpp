#include "runtime/MathProgram.h"

#include "runtime/MathArith.h"

namespace mathparse {

namespace {

// One run: its inputs, its argument cache and its two stacks (numbers, and
// the array and matrix records pulled for brackets).
struct TRun {
    const TMathInputs* Inputs;
    double* Cache;
    unsigned char* Cached;
    std::vector<double>& Values;
    std::vector<void*>& Records;

    double Pop() {
        const double v = Values.back();
        Values.pop_back();
        return v;
    }
    void* PopRecord() {
        void* r = Records.back();
        Records.pop_back();
        return r;
    }
    const TLink& Link(int32_t k) const { return (*Inputs->Arguments)[static_cast<std::size_t>(k - 1)]; }
};

// A plain %k: from its data point when that gives a value, else from the
// event value, which it then uses up; fetched once per evaluation.
double PlainArgument(const TMathStep& step, TRun& run) {
    const std::size_t slot = static_cast<std::size_t>(step.K - 1);
    if (run.Cached[slot]) return run.Cache[slot];
    const TData value = ReadData(*run.Inputs->Event, run.Link(step.K));
    // A neighbour signals an error with a NULL value carrying this text; its
    // integer part chooses the kind.
    if (value.Kind == dtNULL && value.StrValue == std::string_view("MathParse Exception"))
        Fail(value.IntValue > 0 ? kCalcError : kSyntaxError);
    run.Cache[slot] = ToReal(value);
    run.Cached[slot] = 1;
    return run.Cache[slot];
}

// %k(x): the neighbour's value point receives a Real x and replaces it with
// the function's value. Unconnected gives Break, which reads as 0.
double CallThrough(const TLink& link, double x) {
    TData value;
    MakeReal(x, value);
    PullOrBreak(value, link);
    CopyViewed(value);
    if (value.Kind == dtNULL) Fail(kCalcError);
    return ToReal(value);
}

// The record behind %k[...]: pulled at every occurrence.
void* ReadRecord(const TMathStep& step, TRun& run) {
    if (step.Op == TMathOp::ReadArray) {
        TArrayAccess* array = ReadArray(run.Link(step.K));
        if (!array || !array->GetItem) Fail(kCalcError);
        return array;
    }
    TMatrixAccess* matrix = ReadMatrix(run.Link(step.K));
    if (!matrix || !matrix->GetCell) Fail(kCalcError);
    return matrix;
}

double ArrayItem(void* record, double i) {
    auto* array = static_cast<TArrayAccess*>(record);
    TData index;
    MakeReal(i, index);
    TData item;
    if (!array->GetItem(array->Owner, index, item)) Fail(kCalcError);
    return ToReal(item);
}

double MatrixCell(void* record, double i, double j) {
    auto* matrix = static_cast<TMatrixAccess*>(record);
    TData cell;
    matrix->GetCell(matrix->Owner, RoundEven32(i), RoundEven32(j), cell);
    if (cell.Kind == dtNULL) Fail(kCalcError);
    return ToReal(cell);
}

double Apply(const TMathStep& step, TRun& run) {
    double args[2] = {0.0, 0.0};
    for (int i = step.Count - 1; i >= 0; --i) args[i] = run.Pop();
    return ApplyFunction(step.Function, args, step.Count, run.Inputs->AngleFactor);
}

// The operations on the two numbers on top.
double Binary(const TMathStep& step, TRun& run) {
    const double b = run.Pop();
    const double a = run.Pop();
    switch (step.Op) {
    case TMathOp::Add: return Add(a, b);
    case TMathOp::Sub: return Sub(a, b);
    case TMathOp::Mul: return Mul(a, b);
    case TMathOp::Div: return Div(a, b);
    case TMathOp::IntDiv: return IntDiv(a, b);
    case TMathOp::IntMod: return IntMod(a, b);
    case TMathOp::Power: return Power(a, b);
    case TMathOp::Fold: return FoldFunction(step.Function, a, b);
    case TMathOp::MatrixCell: return MatrixCell(run.PopRecord(), a, b);
    default: return 0.0;
    }
}

void Step(const TMathStep& step, TRun& run) {
    std::vector<double>& v = run.Values;
    switch (step.Op) {
    case TMathOp::Number: v.push_back(step.Value); return;
    case TMathOp::Previous: v.push_back(run.Inputs->Previous); return;
    case TMathOp::Plain: v.push_back(PlainArgument(step, run)); return;
    case TMathOp::Negate: v.back() = -v.back(); return;
    case TMathOp::Apply: v.push_back(Apply(step, run)); return;
    case TMathOp::ReadArray:
    case TMathOp::ReadMatrix: run.Records.push_back(ReadRecord(step, run)); return;
    case TMathOp::ArrayItem: v.back() = ArrayItem(run.PopRecord(), v.back()); return;
    case TMathOp::CallThrough: v.back() = CallThrough(run.Link(step.K), v.back()); return;
    case TMathOp::Fail: Fail(step.ErrorKind);
    default: v.push_back(Binary(step, run)); return;
    }
}

}  // namespace

void TMathProgram::Clear() {
    steps_.clear();
    end_ = 1;
}

TMathOutcome TMathProgram::Run(const TMathInputs& inputs, double* cache, unsigned char* cached) const {
    values_.clear();
    records_.clear();
    TRun run{&inputs, cache, cached, values_, records_};
    TMathOutcome outcome;
    int32_t position = end_;
    try {
        for (const TMathStep& step : steps_) {
            position = step.Position;
            Step(step, run);
        }
        outcome.Value = values_.empty() ? 0.0 : values_.back();
        outcome.Ok = true;
        position = end_;
    } catch (const TMathError& error) {
        outcome.ErrorKind = error.Kind;
    }
    outcome.Position = position;
    return outcome;
}

}  // namespace mathparse
