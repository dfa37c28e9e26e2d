#include "runtime/qxFormatStr.h"

void TQXFormatStr::SetArgumentCount(int32_t count) {
    argumentCount_ = count < 0 ? 0 : count;
    Argument.resize(std::size_t(argumentCount_));
}

void TQXFormatStr::Build(TData& data, uint16_t) {
    text_ = mask_.Str();
    for (int32_t k = 1; k <= argumentCount_; ++k) {
        const std::string placeholder = "%" + std::to_string(k);
        const AnsiString value = ReadString(data, Argument[std::size_t(k - 1)]);
        Substitute(placeholder, value);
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
