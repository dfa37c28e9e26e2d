#include "runtime/qxCopy.h"

#include <string_view>

void TQXCopy::Extract(TData& data, uint16_t) {
    // The text is read where it lies, not copied: nothing fires before the
    // forward at the end.
    AnsiString scratch;
    const AnsiString& text = ReadText(data, Text, scratch);
    if (text.Empty()) return;
    // Position before count: an unconnected point with property 0 takes the
    // event's value, and only the first such read gets it.
    int64_t position = ReadInteger(data, Position, position_);
    int64_t count = ReadInteger(data, Count, count_);
    const int64_t size = int64_t(text.Size());
    if (position <= 0) {
        count -= 1 - position;
        position = 1;
    }
    // Nothing past the end. The whole text is passed on shared, and a
    // one-byte cut is a constant text (AnsiString), so neither allocates.
    if (count <= 0 || position > size) return ForwardString(data, OnResult, AnsiString());
    if (position == 1 && count >= size) return ForwardString(data, OnResult, text);
    const int64_t length = count < size - position + 1 ? count : size - position + 1;
    ForwardString(data, OnResult, AnsiString(std::string_view(text.Data() + position - 1, std::size_t(length))));
}
