#pragma once
// A radio button ("BUTTON" with the automatic radio style). The radio
// buttons of one parent window form a group: the first one created starts
// checked, and a click checks one and unchecks the others. The schema then
// gives each its caption and its start state.

#include <cstdint>

#include "window/Win.h"

class TQXRadioButton : public TQXWin {
public:
    // Creates the button with the text "RadioButton".
    explicit TQXRadioButton(platform::HWND parent);

    // output point: the user clicked the button
    TLink OnSelect;

    // operations applied before Setup
    void Caption(const AnsiString& text);
    // 0 checks the button; any other value unchecks it.
    void Selected(int32_t value);

    bool Checked() const;

protected:
    void HandleNotify(uint16_t code) override;
};
