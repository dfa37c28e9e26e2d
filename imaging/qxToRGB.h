#pragma once
// Splits a colour into its red, green and blue channels, fired as one chain
// of three values and answered by the value points R, G and B.

#include "runtime/Share.h"

class TQXToRGB {
public:
    // input point
    void Split(TData& data, uint16_t index);
    // value points
    void R(TData& data, uint16_t index);
    void G(TData& data, uint16_t index);
    void B(TData& data, uint16_t index);
    // output point
    TLink OnRGB;
    // data point
    TLink Color;
    // property
    void SetColor(int32_t value) { color_ = value; }

private:
    uint32_t lastColor_ = 0;
    int32_t color_ = 0;
};
