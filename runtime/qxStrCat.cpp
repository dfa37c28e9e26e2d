/*
 * Reads First, then Second, and forwards one text holding both.
 */
#include "runtime/qxStrCat.h"

#include <string>

void TQXStrCat::Join(TData& data, uint16_t) {
    const AnsiString first = ReadString(data, First, first_);
    const AnsiString second = ReadString(data, Second, second_);
    std::string joined;
    // Room for both texts up front, so neither append reallocates.
    joined.reserve(first.Size() + second.Size());
    joined.append(first.View()).append(second.View());
    ForwardString(data, OnResult, AnsiString(joined));
}
