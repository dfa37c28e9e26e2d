#pragma once
// A two-way branch: compares a left and a right operand and passes the value
// that arrived on to OnTrue or OnFalse.

#include "runtime/Share.h"

class TQXIf_else {
public:
    // input point
    void Compare(TData& data, uint16_t index);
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
    bool Holds(const TData& data) const;

    uint8_t relation_ = 0;
    TData left_;
    TData right_;
};
