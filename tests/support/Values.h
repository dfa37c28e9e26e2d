#pragma once
// Values to fire and to answer pulls with, one line each.

#include <cstdint>
#include <string_view>

#include "runtime/Share.h"

namespace testsupport {

inline TData Int(int32_t value) { return IntegerValue(value); }
inline TData Real(double value) {
    TData d;
    MakeReal(value, d);
    return d;
}
inline TData Str(std::string_view text) { return StringValue(AnsiString(text)); }
inline TData Null() { return TData(); }
// A value of that kind with nothing in it (dtBreak: Brk()).
inline TData Kind(uint8_t kind) {
    TData d;
    d.Kind = kind;
    return d;
}
inline TData Brk() { return Kind(dtBreak); }
// A Bitmap value lending `bitmap`.
inline TData BitmapValue(platform::Bitmap* bitmap) {
    TData d;
    MakeBitmap(bitmap, d);
    return d;
}

}  // namespace testsupport
