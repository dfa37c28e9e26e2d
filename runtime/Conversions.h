#pragma once
// The conversions between the kinds and the text forms behind them. They
// look at the whole Kind byte and never fail.

#include <cstdint>
#include <string_view>

#include "runtime/Value.h"

// Conversions (they look at the whole Kind byte and never fail)

namespace share_detail {
int32_t ToIntegerOther(const TData& data);
AnsiString ToStringOther(const TData& data);
}  // namespace share_detail

inline int32_t ToInteger(const TData& data) {
    return data.Kind == dtInteger ? data.IntValue : share_detail::ToIntegerOther(data);
}
inline AnsiString ToString(const TData& data) {
    return data.Kind == dtString ? data.StrValue : share_detail::ToStringOther(data);
}
double ToReal(const TData& data);
int32_t ToIndex(const TData& data);
bool IsTrue(const TData& data);
bool IsNull(const TData& data);

// The text forms behind the conversions.
int32_t StrToInt(std::string_view text);
double StrToReal(std::string_view text);
AnsiString IntToStr(int32_t value);
AnsiString RealToStr(double value);
// Rounds to the nearest integer, halves to even, wrapping to 32 bits.
int32_t RoundToInt(double value);
