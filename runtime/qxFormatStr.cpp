#include "runtime/qxFormatStr.h"

#include <charconv>

void TQXFormatStr::SetArgumentCount(int32_t count) {
    argumentCount_ = count < 0 ? 0 : count;
    Argument.resize(std::size_t(argumentCount_));
}

void TQXFormatStr::Build(TData& data, uint16_t) {
    // The working text keeps its buffer from build to build: the one
    // allocation is the result text.
    text_.assign(mask_.View());
    char placeholder[16] = {'%'};
    for (int32_t k = 1; k <= argumentCount_; ++k) {
        const std::to_chars_result end = std::to_chars(placeholder + 1, placeholder + sizeof placeholder, k);
        const AnsiString value = ReadString(data, Argument[std::size_t(k - 1)]);
        placeholderSize_ = std::size_t(end.ptr - placeholder);
        ReplaceAll(text_, std::string_view(placeholder, placeholderSize_), value, TPositionFilter{&Accept, this});
    }
    ForwardString(data, OnResult, AnsiString(text_));
}

// "%%1": the second "%" goes from the working text and the literal "%1"
// remains; "%1" followed by a digit belongs to a longer number. The walk
// edits the working text itself, which the filter may change.
bool TQXFormatStr::Accept(void* self, int32_t position) {
    auto* format = static_cast<TQXFormatStr*>(self);
    std::string& text = format->text_;
    const std::size_t at = std::size_t(position - 1);
    if (at > 0 && text[at - 1] == '%') {
        text.erase(at, 1);
        return false;
    }
    const std::size_t after = at + format->placeholderSize_;
    return !(after < text.size() && text[after] >= '0' && text[after] <= '9');
}
