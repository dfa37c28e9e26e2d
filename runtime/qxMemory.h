#pragma once
// A cell that holds one value and reports it when written or cleared.

#include "runtime/Share.h"

class TQXMemory {
public:
    // input points
    void Write(TData& data, uint16_t index);  // 0
    static void WriteEntry(void* self, TData& data, uint16_t index);
    void Clear(TData& data, uint16_t index);  // 1
    // value point
    void Value(TData& data, uint16_t index);  // 0
    // output and data points
    TLink OnData;
    TLink Data;
    // property: sets both the default and the stored value
    void SetDefault(const TData& value);
    // The value Value copies, for the lending link to Value.
    const TData& Stored() const { return stored_; }

private:
    // Write with the Data point connected, out of the common path's way.
    [[gnu::noinline]] void WriteRead(TData& data);

    TData stored_;
    TData default_;
};

// A link to Value lends the stored value instead of copying it.
template <>
struct ValueLender<&TQXMemory::Value> {
    static constexpr bool kLends = true;
    static const TData& Lend(const TQXMemory& memory, uint16_t) { return memory.Stored(); }
};

// Links call Write through its own entry.
template <>
struct HandlerEntry<&TQXMemory::Write> {
    static constexpr THandler kEntry = &TQXMemory::WriteEntry;
};
