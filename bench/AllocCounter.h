#pragma once
// Counts heap allocations made anywhere in the benchmark binary. The global
// operator new is replaced in AllocCounter.cpp; a benchmark reads the count
// before and after the work it measures and reports the difference per unit.

#include <cstdint>

namespace bench {

// Allocations made through any form of operator new since the start.
uint64_t AllocationCount();

// The allocations made while it lives.
class AllocationProbe {
public:
    AllocationProbe() : start_(AllocationCount()) {}
    uint64_t Count() const { return AllocationCount() - start_; }

private:
    uint64_t start_;
};

}  // namespace bench
