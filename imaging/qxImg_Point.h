#pragma once
// Sets one pixel of a bitmap that arrives through its Bitmap data point; the
// bitmap is changed in place.

#include "imaging/Img_Draw.h"

class TQXImg_Point : public TQXImg {
public:
    // the drawing action that Draw runs
    void DrawPoint(TData& data, uint16_t index);
    // data points
    TLink Bitmap;
    TLink X;
    TLink Y;
    TLink Color;
    // properties
    void SetColor(int32_t value) { color_ = value; }
    void SetX(int32_t value) { x_ = value; }
    void SetY(int32_t value) { y_ = value; }

private:
    int32_t color_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
};
