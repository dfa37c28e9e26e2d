#include "runtime/qxMemory.h"

void TQXMemory::Write(TData& data, uint16_t) {
    if (Data.Connected()) return WriteRead(data);
    // The reading rule's result without its copies: the event's value with
    // Next cleared is both what is stored and what goes on (the event's rest
    // of chain is overwritten by the forward anyway). Next is cleared after
    // the copy, which so reads the value as it was written.
    stored_ = data;
    stored_.Next = nullptr;
    data.Next = nullptr;
    MarkForward(data, OnData);
}

[[gnu::flatten]] void TQXMemory::WriteEntry(void* self, TData& data, uint16_t index) {
    static_cast<TQXMemory*>(self)->Write(data, index);
}

void TQXMemory::WriteRead(TData& data) {
    stored_ = ReadData(data, Data);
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
