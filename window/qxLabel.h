#pragma once
// A static text ("STATIC" with click and mouse enter and leave
// notifications). SetText shows a pulled or given value; with AutoSize on
// the label's size follows its text. While the mouse is over it the label
// can change its font colour, its cursor and its underline.

#include <cstdint>

#include "window/Win.h"

class TQXLabel : public TQXWin {
public:
    // Creates the static control, so that the operations below can act on
    // it before Setup.
    explicit TQXLabel(platform::HWND parent);

    // input point
    void SetText(TData& data, uint16_t index);
    // output point
    TLink OnClick;
    // data point: where SetText pulls the text from
    TLink Text;

    // properties
    platform::COLORREF HoverColor = 0;
    platform::HCURSOR HoverCursor = 0;
    bool HoverUnderline = false;
    AnsiString Caption;

    // operations applied before Setup
    // 0 left, 1 right, 2 centre; the label then wraps its words.
    void TextAlign(uint8_t align);
    void AutoSize(bool on);

    void Setup() override;  // 10

protected:
    void HandleNotify(uint16_t code) override;

private:
    void ShowText(std::string_view text);
    void ApplyAutoSize();
    void HoverOn();
    void HoverOff();
    void SetUnderline(bool on);

    bool autoSize_ = false;
};
