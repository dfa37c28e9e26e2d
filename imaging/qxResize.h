#pragma once
// Stretches a bitmap to a new size, one source pixel per target pixel, into
// a new 24-bit bitmap that lives only while OnResult fires.

#include "runtime/Share.h"

class TQXResize {
public:
    // input point
    void Resize(TData& data, uint16_t index);
    // output point
    TLink OnResult;
    // data points
    TLink Height;
    TLink Width;
    TLink Bitmap;
    // properties
    void SetWidth(int32_t value) { width_ = value; }
    void SetHeight(int32_t value) { height_ = value; }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
};
