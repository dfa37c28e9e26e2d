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
        Substitute(std::string_view(placeholder, std::size_t(end.ptr - placeholder)), value);
    }
    ForwardString(data, OnResult, AnsiString(text_));
}

// The replace-all walk with the placeholder filter. It works on the working
// text itself because the filter edits it: for "%%1" it drops the second "%"
// so that the literal "%1" remains.
void TQXFormatStr::Substitute(std::string_view placeholder, std::string_view value) {
    std::size_t at = text_.find(placeholder);
    while (at != std::string::npos) {
        const std::size_t after = at + placeholder.size();
        if (at > 0 && text_[at - 1] == '%') {
            text_.erase(at, 1);
            at = text_.find(placeholder, at + 1);
        } else if (after < text_.size() && text_[after] >= '0' && text_[after] <= '9') {
            at = text_.find(placeholder, at + 1);  // part of a longer number
        } else {
            text_.replace(at, placeholder.size(), value);
            at = text_.find(placeholder, at + value.size());
        }
    }
}
