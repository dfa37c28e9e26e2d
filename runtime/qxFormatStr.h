#pragma once
// Fills the numbered placeholders %1 .. %N of a mask with argument texts.
// "%%1" stays the literal text %1, "%10" belongs to argument 10, and every
// argument works on the text left by the arguments before it.

#include <string>
#include <vector>

#include "runtime/Share.h"

class TQXFormatStr {
public:
    // input point
    void Build(TData& data, uint16_t index);  // 0
    // output point
    TLink OnResult;
    // data points: Argument[k - 1] supplies %k
    std::vector<TLink> Argument;
    // properties: the schema sets the count before the mask
    void SetArgumentCount(int32_t count);
    void SetMask(const AnsiString& mask) { mask_ = mask; }

private:
    // The filter of the replace-all walk for the placeholder in progress.
    static bool Accept(void* self, int32_t position);

    AnsiString mask_;
    int32_t argumentCount_ = 0;
    std::string text_;  // the working text, kept between builds
    std::size_t placeholderSize_ = 0;
};
