#pragma once
// Cuts a rectangle out of a bitmap into a new bitmap that lives only while
// OnResult fires.

#include "runtime/Share.h"

class TQXImg_Copy {
public:
    // input point
    void Copy(TData& data, uint16_t index);
    // output point
    TLink OnResult;
    // data points
    TLink Height;
    TLink Width;
    TLink Y;
    TLink X;
    TLink Bitmap;
    // properties
    void SetX(int32_t value) { x_ = value; }
    void SetY(int32_t value) { y_ = value; }
    void SetWidth(int32_t value) { width_ = value; }
    void SetHeight(int32_t value) { height_ = value; }

private:
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
};
