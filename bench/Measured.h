#pragma once
// The measured call of every element benchmark goes through MeasuredFire, a
// function of its own, so that a profiler can count exactly the measured
// work and how often it ran (one command line):
//   valgrind --tool=callgrind --toggle-collect='bench::MeasuredFire*'
//            build/bench/bench/vv_bench --benchmark_filter=BM_StorePresent/1000

#include "runtime/Share.h"

namespace bench {

// Fire(link, value), never inlined.
void MeasuredFire(const TLink& link, TData& value);

}  // namespace bench
