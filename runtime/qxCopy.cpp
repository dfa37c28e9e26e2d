#include "runtime/qxCopy.h"

#include <string_view>

void TQXCopy::Extract(TData& data, uint16_t) {
    // The text is read where it lies, not copied: nothing fires before the
    // forward at the end.
    TData keep;
    const AnsiString& text = ReadText(data, Text, keep);
    if (text.Empty()) return;
    // Position before count: an unconnected point with property 0 takes the
    // event's value, and only the first such read gets it.
    int64_t position = ReadInteger(data, Position, position_);
    int64_t count = ReadInteger(data, Count, count_);
    if (position <= 0) {
        count -= 1 - position;
        position = 1;
    }
    const std::string_view all = text;
    std::string_view result;
    if (count > 0 && position <= int64_t(all.size()))
        result = all.substr(std::size_t(position - 1), std::size_t(count));
    // The whole text is passed on shared; a one-byte cut is a constant text
    // (AnsiString), so neither allocates.
    if (result.size() == all.size()) ForwardString(data, OnResult, text);
    else ForwardString(data, OnResult, AnsiString(result));
}
