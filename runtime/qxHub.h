#pragma once
// Fans one event out to several outputs, in index order, each with its own
// copy of the value.

#include <vector>

#include "runtime/Share.h"

class TQXHub {
public:
    // input point
    void Distribute(TData& data, uint16_t index);  // 0
    // output points OnOut[0] .. OnOut[OutCount-1]
    std::vector<TLink> OnOut;
    // properties
    void SetOutCount(uint16_t count);
    uint8_t OutCount() const { return outCount_; }
    uint8_t InCount = 0;  // inputs the schema may connect; all are Distribute

private:
    uint8_t outCount_ = 0;
};
