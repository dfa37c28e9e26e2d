#pragma once
// A counted loop: Run fires OnCycle once per value from the start value
// towards the end value, then forwards OnDone with the value that ended it.

#include "runtime/Share.h"

class TQXFor {
public:
    // input point
    void Run(TData& data, uint16_t index);
    // output points
    TLink OnCycle;  // FireInteger with the value of each iteration
    TLink OnDone;   // ForwardInteger with the value that ended the loop
    // data points: read once per Run, First before Last
    TLink First;
    TLink Last;
    // value point: the loop value of the iteration in progress
    void Current(TData& data, uint16_t) { MakeInteger(current_.IntValue, data); }
    // The value Current copies, which readers borrow.
    const TData& CurrentValue() const { return current_; }

    // properties
    void SetFirst(int32_t value) { first_ = value; }
    void SetLast(int32_t value) { last_ = value; }
    void SetIncrement(int32_t value) { increment_ = value; }
    void SetLastIncluded(bool value) { lastIncluded_ = value; }
    void SetValuesFromInput(bool value) { valuesFromInput_ = value; }

private:
    bool Continues(int64_t end) const;
    bool Step();

    int32_t first_ = 0;
    int32_t last_ = 0;
    int32_t increment_ = 0;
    bool lastIncluded_ = false;
    bool valuesFromInput_ = false;
    // The loop value, element state read through Current: always an Integer.
    TData current_ = IntegerValue(0);
};

// Readers of Current borrow the loop value.
template <>
struct BorrowedValue<&TQXFor::Current> {
    static constexpr bool kBorrowable = true;
    static const TData& Of(const TQXFor& loop, uint16_t) { return loop.CurrentValue(); }
};
