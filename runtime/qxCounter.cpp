#include "runtime/qxCounter.h"

namespace {

// 32-bit arithmetic that wraps instead of overflowing.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

void TQXCounter::Advance(TData& data, uint16_t) {
    // The wrap goes to the opposite bound, not on by the excess.
    if (!countDown_) {
        count_ = WrapAdd(count_, increment_);
        if (count_ > upper_) count_ = lower_;
    } else {
        count_ = WrapSub(count_, increment_);
        if (count_ < lower_) count_ = upper_;
    }
    ForwardInteger(data, OnCount, count_);
}

[[gnu::flatten]] void TQXCounter::AdvanceEntry(void* self, TData& data, uint16_t index) {
    static_cast<TQXCounter*>(self)->Advance(data, index);
}

void TQXCounter::Rewind(TData&, uint16_t) { count_ = countDown_ ? upper_ : lower_; }

void TQXCounter::Value(TData& data, uint16_t) { MakeInteger(count_, data); }
