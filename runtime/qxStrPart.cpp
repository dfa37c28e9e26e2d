/*
 * Cuts a text at its first separator: "a;b;c" with ";" gives head "a" and tail "b;c".
 */
#include "runtime/qxStrPart.h"

void TQXStrPart::Split(TData& data, uint16_t) {
    if (separator_.Empty()) return;
    AnsiString text = ReadString(data, Text);
    // Later characters are ignored; the emptiness check above keeps index 0 valid.
    const char separator = separator_[0];
    if (text.View().find(separator) == std::string_view::npos) {
        ForwardString(data, OnNotFound, text);
        return;
    }
    const AnsiString head = GetToken(text, separator);  // text keeps the tail
    FireString(OnHead, head);
    ForwardString(data, OnTail, std::move(text));
}
