/*
 * Keeps one value between events; Write and Clear change it before forwarding OnData, so the chain
 * behind already reads the new value.
 */
#include "runtime/qxMemory.h"

void TQXMemory::Write(TData& data, uint16_t) {
    ReadInto(stored_, data, Data);
    ForwardData(data, OnData, stored_);
}

void TQXMemory::Clear(TData& data, uint16_t) {
    stored_ = default_;
    ForwardData(data, OnData, stored_);
}

void TQXMemory::Value(TData& data, uint16_t) { data = stored_; }

void TQXMemory::SetDefault(const TData& value) {
    default_ = value;
    stored_ = value;
}
