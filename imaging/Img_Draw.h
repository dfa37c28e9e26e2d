#pragma once
// Base of the drawing elements: the input point Draw runs the element's own
// drawing action, which forwards OnDraw when it is done.

#include "runtime/Share.h"

class TQXImg {
public:
    // input point
    void Draw(TData& data, uint16_t index);
    // output point
    TLink OnDraw;
    // the element's own drawing action; the schema sets it right after
    // creating the element (its Index is not used: Draw passes its own)
    TLink DrawAction;
};
