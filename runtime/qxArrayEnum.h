#pragma once
// Walks an Array value item by item, forwards or backwards, firing each item
// and then the end. Items are asked for one at a time, so the walk stops at
// the first index the array refuses and sees changes made along the way.

#include "runtime/Share.h"

class TQXArrayEnum {
public:
    // input point
    void Enumerate(TData& data, uint16_t index);  // 0
    // output points
    TLink OnItem;
    TLink OnEnd;
    // data point
    TLink Source;
    // property
    bool Backward = false;
};
