#pragma once
// Turns the choice of input into an integer: input i reports i.

#include "runtime/Share.h"

class TQXChanelToIndex {
public:
    // input points 0 .. Count-1
    void Select(TData& data, uint16_t index);
    // output point
    TLink OnIndex;
    // property: number of inputs (not consulted)
    int32_t Count = 0;

private:
    TData last_;  // kept, never read
};
