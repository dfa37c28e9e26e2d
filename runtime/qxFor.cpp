#include "runtime/qxFor.h"

void TQXFor::Run(TData& data, uint16_t) {
    if (!valuesFromInput_) MakeNull(data);
    current_.IntValue = ReadInteger(data, First, first_);
    int64_t end = ReadInteger(data, Last, last_);
    // The end value moves one step inwards when it is not to be visited.
    if (increment_ > 0 && !lastIncluded_) --end;
    if (increment_ < 0 && !lastIncluded_) ++end;
    // The loop value is element state: a chain behind OnCycle reads it
    // through Current, so it is updated in place after each iteration.
    // One record serves every iteration: each fires a fresh Integer in it.
    TData cycle;
    while (increment_ != 0 && Continues(end)) {
        MakeInteger(current_.IntValue, cycle);
        Fire(OnCycle, cycle);
        if (!Step()) break;
    }
    ForwardInteger(data, OnDone, current_.IntValue);
}

bool TQXFor::Continues(int64_t end) const {
    return increment_ > 0 ? end >= current_.IntValue : end <= current_.IntValue;
}

// Adds the increment. A step that leaves the 32-bit range wraps, as 32-bit
// arithmetic does, and returns false: the loop ends there and OnDone carries
// the wrapped value.
bool TQXFor::Step() { return !__builtin_add_overflow(current_.IntValue, increment_, &current_.IntValue); }
