#pragma once
// Joins two texts: the first followed by the second.

#include "runtime/Share.h"

class TQXStrCat {
public:
    // input point
    void Join(TData& data, uint16_t index);  // 0
    // output point
    TLink OnResult;
    // data points, read in this order
    TLink First;
    TLink Second;
    // properties: the texts used when a data point gives nothing
    void SetFirst(const AnsiString& text) { first_ = text; }
    void SetSecond(const AnsiString& text) { second_ = text; }

private:
    AnsiString first_;
    AnsiString second_;
};
