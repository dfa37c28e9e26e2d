#pragma once
// Copies what the screen shows of one window (frame included), or of the
// whole screen, into a new bitmap that lives only while OnResult fires.

#include "runtime/Share.h"

class TQXScreenShort {
public:
    // input point
    void Grab(TData& data, uint16_t index);
    // output point
    TLink OnResult;
    // data point: the window handle, 0 for the whole screen
    TLink Window;
};
