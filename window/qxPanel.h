#pragma once
// A container window ("QXPanel") drawn with an outer bevel, a plain frame,
// an inner bevel and a one-line caption. Docked children are laid out
// inside the bevels and the frame.

#include <cstdint>

#include "window/Win.h"

class TQXPanel : public TQXWin {
public:
    using TQXWin::TQXWin;

    // output point
    TLink OnClick;

    // properties
    AnsiString Caption;
    uint8_t InnerBevel = 0;   // 0 none, 1 lowered, 2 raised
    uint8_t OuterBevel = 0;   // 0 none, 1 lowered, 2 raised
    int32_t BevelWidth = 0;   // low 16 bits
    uint8_t PanelBorder = 0;  // 1: single line with a sunken client edge
    int32_t BorderWidth = 0;  // low 16 bits
    uint8_t TextAlign = 0;    // 0 left, 1 right, 2 centre

    bool HandleMessage(platform::MSG& msg, platform::LRESULT& result) override;  // 7
    void Setup() override;                                                       // 10

private:
    bool pressed_ = false;
};
