#pragma once
// Passes a pull through to another value point; answers Break when nothing
// is connected behind it.

#include "runtime/Share.h"

class TQXGetData {
public:
    // value points 0, 1, ...
    void Value(TData& data, uint16_t index);
    // data point
    TLink Data;
    // property: readers the schema may connect (not consulted)
    int32_t Count = 0;
};
