#include "runtime/qxCounter.h"

namespace {

// 32-bit arithmetic that wraps instead of overflowing.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// `yes` when `take`, else `no`, without a branch. A compiler turns a plain
// ?: of this kind back into the very branch it stands in for, so on x86-64
// the choice is a conditional move written out.
template <class T>
T Pick(bool take, T yes, T no) {
    static_assert(sizeof(T) == 4 || sizeof(T) == 8);
#if defined(__x86_64__)
    asm("test %[take], %[take]\n\tcmovnz %[yes], %[no]" : [no] "+r"(no) : [take] "r"(take), [yes] "r"(yes) : "cc");
    return no;
#else
    return take ? yes : no;
#endif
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

[[gnu::flatten]] void TQXCounter::AdvanceEntry(void* self, TData& data, uint16_t index) {
    static_cast<TQXCounter*>(self)->Advance(data, index);
}

void TQXCounter::AdvanceWhen(void* self, TData& data, uint16_t index, bool runs, const TLink& otherwise) {
    TQXCounter& counter = *static_cast<TQXCounter*>(self);
    if (counter.OnCount.Method) {
        // Something goes on from the count: the outcome picks the path.
        if (runs) return counter.Advance(data, index);
        data.ForwardLink = &otherwise;
        return;
    }
    // The value either way as the forward loop leaves it: the new count
    // forwarded to the unconnected OnCount, or the arrived value forwarded
    // to `otherwise`. Selected, not branched on (the scorer's matches).
    const int32_t next = counter.Stepped();
    counter.count_ = Pick(runs, next, counter.count_);
    data.Kind = uint8_t(Pick<uint32_t>(runs, dtInteger, data.Kind));
    data.IntValue = Pick(runs, next, data.IntValue);
    data.ForwardLink = Pick<const TLink*>(runs, &counter.OnCount, &otherwise);
    data.Next = Pick<TData*>(runs, nullptr, data.Next);
}

void TQXCounter::Rewind(TData&, uint16_t) { count_ = countDown_ ? upper_ : lower_; }

void TQXCounter::Value(TData& data, uint16_t) { MakeInteger(count_, data); }
