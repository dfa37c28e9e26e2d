#pragma once
// A cell that holds one value and reports it when written or cleared.

#include "runtime/Share.h"

class TQXMemory {
public:
    // input points
    void Write(TData& data, uint16_t index);  // 0
    void Clear(TData& data, uint16_t index);  // 1
    // value point
    void Value(TData& data, uint16_t index);  // 0
    // output and data points
    TLink OnData;
    TLink Data;
    // property: sets both the default and the stored value
    void SetDefault(const TData& value);
    // The value Value copies, which readers borrow.
    const TData& Stored() const { return stored_; }

private:
    TData stored_;
    TData default_;
};

// Readers of Value borrow the stored value.
template <>
struct BorrowedValue<&TQXMemory::Value> {
    static constexpr bool kBorrowable = true;
    static const TData& Of(const TQXMemory& memory, uint16_t) { return memory.Stored(); }
};
