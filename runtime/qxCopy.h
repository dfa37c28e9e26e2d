#pragma once
// Cuts a substring by 1-based position and count.

#include "runtime/Share.h"

class TQXCopy {
public:
    // input point
    void Extract(TData& data, uint16_t index);  // 0
    static void ExtractEntry(void* self, TData& data, uint16_t index);
    // output point
    TLink OnResult;
    // data points
    TLink Count;
    TLink Position;
    TLink Text;
    // properties
    void SetPosition(int32_t value) { position_ = value; }
    void SetCount(int32_t value) { count_ = value; }

private:
    // Reading by the general rule, out of the common path's way.
    [[gnu::noinline]] void ExtractRead(TData& data);
    // Cuts and forwards the result; any cut but one character, out of the
    // common path's way.
    void Cut(TData& data, const AnsiString& text, int64_t position, int64_t count);
    [[gnu::noinline]] void CutAny(TData& data, const AnsiString& text, int64_t position, int64_t count);

    int32_t position_ = 0;
    int32_t count_ = 0;
};

// Links call Extract through its own entry (every scored position cuts two).
template <>
struct HandlerEntry<&TQXCopy::Extract> {
    static constexpr THandler kEntry = &TQXCopy::ExtractEntry;
};
