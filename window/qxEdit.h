#pragma once
// A single-line edit box ("EDIT"). Its text is pulled through Text; a
// change of the text fires OnChange, and Enter, when OnEnter is connected,
// fires OnEnter with the text and empties the box (the emptying is not
// reported, and no character follows the Enter).

#include <cstdint>

#include "window/Win.h"

class TQXEdit : public TQXWin {
public:
    using TQXWin::TQXWin;

    // value point
    void Text(TData& data, uint16_t index);
    // output points
    TLink OnEnter;
    TLink OnChange;

    // Produces the text the element reports; the schema assigns the
    // element's own reader, ReadControlText.
    using TReadText = bool (TQXEdit::*)(TData& data);
    TReadText ReadText = nullptr;
    bool ReadControlText(TData& data);

    // properties
    bool Password = false;
    AnsiString InitialText;  // the Text property: the box's first text
    bool ReadOnly = false;
    uint8_t TextAlign = 0;  // 0 left, 1 right, 2 centre

    void HandleKeyDown(int32_t& key) override;  // 0
    void Setup() override;                      // 10

protected:
    void HandleNotify(uint16_t code) override;

private:
    bool Read(TData& data);

    bool changeReporting_ = false;
};
