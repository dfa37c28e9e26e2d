#include "runtime/qxCopy.h"

#include <string_view>

void TQXCopy::Extract(TData& data, uint16_t) {
    // The way the scoring sub-schema wires a cut, read without a record of
    // its own: the text lent where it lies, the position lent as an Integer,
    // set as a property or the event's Integer, the count a property. Any
    // other way reads by the general rule; nothing is used up before that is
    // decided.
    const TData* text = LentArgument(Text);
    if (!text || text->Kind != dtString || Count.Method || count_ == 0) return ExtractRead(data);
    if (text->StrValue.Empty()) return;
    int64_t position = position_;
    if (Position.Method) {
        if (!Position.Lends || Position.Lends->Kind != dtInteger) return ExtractRead(data);
        position = Position.Lends->IntValue;
    } else if (position_ == 0) {
        // The event's Integer alone, used up (a chain's next value is the
        // general rule's to bring up).
        if (data.Kind != dtInteger || data.Next) return ExtractRead(data);
        position = data.IntValue;
        data.Kind = dtNULL;
    }
    Cut(data, text->StrValue, position, count_);
}

[[gnu::flatten]] void TQXCopy::ExtractEntry(void* self, TData& data, uint16_t index) {
    static_cast<TQXCopy*>(self)->Extract(data, index);
}

void TQXCopy::ExtractRead(TData& data) {
    // The text is read where it lies, not copied: nothing fires before the
    // forward at the end.
    TKeep keep;
    const AnsiString& text = ReadText(data, Text, keep);
    if (text.Empty()) return;
    // Position before count: an unconnected point with property 0 takes the
    // event's value, and only the first such read gets it.
    const int64_t position = ReadInteger(data, Position, position_);
    const int64_t count = ReadInteger(data, Count, count_);
    Cut(data, text, position, count);
}

void TQXCopy::Cut(TData& data, const AnsiString& text, int64_t position, int64_t count) {
    // One character inside the text (the scorer's two cuts of every position):
    // one of the constant one-byte texts.
    if (count == 1 && position >= 1 && position <= int64_t(text.Size()))
        return ForwardString(data, OnResult, AnsiString(std::string_view(text.Data() + position - 1, 1)));
    CutAny(data, text, position, count);
}

void TQXCopy::CutAny(TData& data, const AnsiString& text, int64_t position, int64_t count) {
    const int64_t size = int64_t(text.Size());
    if (position <= 0) {
        count -= 1 - position;
        position = 1;
    }
    // Nothing past the end. The whole text is passed on shared; a one-byte
    // cut is a constant text (AnsiString), so neither allocates.
    if (count <= 0 || position > size) {
        ForwardString(data, OnResult, AnsiString());
    } else if (position == 1 && count >= size) {
        ForwardString(data, OnResult, text);
    } else {
        const int64_t length = count < size - position + 1 ? count : size - position + 1;
        ForwardString(data, OnResult, AnsiString(std::string_view(text.Data() + position - 1, std::size_t(length))));
    }
}
