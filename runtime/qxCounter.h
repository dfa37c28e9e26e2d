#pragma once
// A bounded count that wraps to the opposite bound when a step passes one.

#include "runtime/Share.h"

class TQXCounter {
public:
    // input points
    void Advance(TData& data, uint16_t index);  // one step, then OnCount
    void Rewind(TData& data, uint16_t index);   // back to the starting bound; fires nothing
    // output point
    TLink OnCount;  // ForwardInteger with the new count
    // value point
    void Value(TData& data, uint16_t index);

    // properties
    void SetLower(int32_t value) { lower_ = value; }
    void SetUpper(int32_t value) { upper_ = value; }
    void SetIncrement(int32_t value) { increment_ = value; }
    void SetCountDown(bool value) { countDown_ = value; }
    // The count at creation: written straight into the count.
    void SetInitial(int32_t value) { count_ = value; }

private:
    int32_t Stepped() const;

    int32_t lower_ = 0;
    int32_t upper_ = 0;
    int32_t increment_ = 0;
    bool countDown_ = false;
    int32_t count_ = 0;
};
