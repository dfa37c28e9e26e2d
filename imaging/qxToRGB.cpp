/*
 * Split reads the colour once and keeps it in lastColor_; R, G and B answer from that copy, so
 * they give 0 until the first Split.
 */
#include "imaging/qxToRGB.h"

void TQXToRGB::Split(TData& data, uint16_t) {
    lastColor_ = uint32_t(ReadInteger(data, Color, color_));
    // The chain lives here until FireData returns.
    TData red, green, blue;
    // Red is the lowest byte: 0x00FF8040 gives red 0x40, green 0x80, blue 0xFF.
    MakeInteger(int32_t(lastColor_ & 0xFF), red);
    MakeInteger(int32_t((lastColor_ >> 8) & 0xFF), green);
    MakeInteger(int32_t((lastColor_ >> 16) & 0xFF), blue);
    green.Next = &blue;
    red.Next = &green;
    FireData(OnRGB, red);
}

void TQXToRGB::R(TData& data, uint16_t) { MakeInteger(int32_t(lastColor_ & 0xFF), data); }
void TQXToRGB::G(TData& data, uint16_t) { MakeInteger(int32_t((lastColor_ >> 8) & 0xFF), data); }
void TQXToRGB::B(TData& data, uint16_t) { MakeInteger(int32_t((lastColor_ >> 16) & 0xFF), data); }
