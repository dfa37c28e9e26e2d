#pragma once
// A two-way branch: compares a left and a right operand and passes the value
// that arrived on to OnTrue or OnFalse.

#include "runtime/Share.h"

class TQXIf_else {
public:
    // input point
    void Compare(TData& data, uint16_t index);
    static void CompareEntry(void* self, TData& data, uint16_t index);
    // output points: forwarded with the value that arrived at Compare
    TLink OnTrue;
    TLink OnFalse;
    // data points: Left is read first, then Right
    TLink Left;
    TLink Right;

    // properties
    void SetRelation(uint8_t code) { relation_ = code; }  // see CompareValues
    void SetLeft(const TData& value) { left_ = value; }
    void SetRight(const TData& value) { right_ = value; }

private:
    // Both operands read by the reading rule and the value forwarded, out of
    // the common path's way.
    [[gnu::noinline]] void CompareAndForward(TData& data);
    bool CompareRead(const TData& data);

    uint8_t relation_ = 0;
    TData left_;
    TData right_;
};

// Links call Compare through its own entry.
template <>
struct HandlerEntry<&TQXIf_else::Compare> {
    static constexpr THandler kEntry = &TQXIf_else::CompareEntry;
};
