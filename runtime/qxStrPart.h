#pragma once
// Splits a text at the first occurrence of a separator character: the head
// goes out first and runs its whole chain, then the tail is passed on.

#include "runtime/Share.h"

class TQXStrPart {
public:
    // input point
    void Split(TData& data, uint16_t index);  // 0
    // output points
    TLink OnHead;
    TLink OnTail;
    TLink OnNotFound;
    // data point
    TLink Text;
    // property: one character; while it is empty the input is ignored
    void SetSeparator(const AnsiString& separator) { separator_ = separator; }

private:
    AnsiString separator_;
};
