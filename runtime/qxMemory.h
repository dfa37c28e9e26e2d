#pragma once
// A cell that holds one value and reports it when written or cleared.

#include "runtime/Share.h"

class TQXMemory {
public:
    // input points
    void Write(TData& data, uint16_t index);  // 0
    void Clear(TData& data, uint16_t index);  // 1
    // value point
    void Value(TData& data, uint16_t index);  // 0
    // output and data points
    TLink OnData;
    TLink Data;
    // property: sets both the default and the stored value
    void SetDefault(const TData& value);

private:
    TData stored_;
    TData default_;
};
