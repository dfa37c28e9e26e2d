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

// The count after one step. The wrap goes to the opposite bound, not on by
// the excess.
int32_t TQXCounter::Stepped() const {
    if (!countDown_) {
        const int32_t next = WrapAdd(count_, increment_);
        return next > upper_ ? lower_ : next;
    }
    const int32_t next = WrapSub(count_, increment_);
    return next < lower_ ? upper_ : next;
}

void TQXCounter::Advance(TData& data, uint16_t) {
    count_ = Stepped();
    ForwardInteger(data, OnCount, count_);
}

void TQXCounter::Rewind(TData&, uint16_t) { count_ = countDown_ ? upper_ : lower_; }

void TQXCounter::Value(TData& data, uint16_t) { MakeInteger(count_, data); }
