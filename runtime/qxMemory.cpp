#include "runtime/qxMemory.h"

void TQXMemory::Write(TData& data, uint16_t) {
    if (Data.Connected()) return WriteRead(data);
    // The reading rule's result without its copies: the event's value with
    // Next cleared is both what is stored and what goes on (the event's rest
    // of chain is overwritten by the forward anyway). The text is stored
    // last, so that letting the old one go is the last step.
    CopyAllButText(stored_, data);
    data.Next = nullptr;
    MarkForward(data, OnData);
    stored_.StrValue = data.StrValue;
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
