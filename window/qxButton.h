#pragma once
// A push button ("BUTTON"). A click fires OnClick with a copy of Data.

#include "window/Win.h"

class TQXButton : public TQXWin {
public:
    using TQXWin::TQXWin;

    // output point
    TLink OnClick;
    // properties
    TData Data;
    AnsiString Caption;

    void Setup() override;  // 10

protected:
    void HandleNotify(uint16_t code) override;
};
