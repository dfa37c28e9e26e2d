#pragma once
// Cuts a substring by 1-based position and count.

#include "runtime/Share.h"

class TQXCopy {
public:
    // input point
    void Extract(TData& data, uint16_t index);  // 0
    // output point
    TLink OnResult;
    // data points
    TLink Count;
    TLink Position;
    TLink Text;
    // properties
    void SetPosition(int32_t value) { position_ = value; }
    void SetCount(int32_t value) { count_ = value; }

private:
    int32_t position_ = 0;
    int32_t count_ = 0;
};
