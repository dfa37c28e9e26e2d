#pragma once
// Reads one pixel of a bitmap and reports its colour; outside the bitmap it
// reports the colour of the previous successful read.

#include "runtime/Share.h"

class TQXImg_GetPoint {
public:
    // input point
    void Read(TData& data, uint16_t index);
    // the reading action that Read runs
    void ReadPoint(TData& data, uint16_t index);
    // output point
    TLink OnColor;
    // data points
    TLink Y;
    TLink X;
    TLink Bitmap;
    // properties
    void SetX(int32_t value) { x_ = value; }
    void SetY(int32_t value) { y_ = value; }
    // set right after creation to the element's own reading action
    TLink DrawAction;

private:
    int32_t lastColor_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
};
