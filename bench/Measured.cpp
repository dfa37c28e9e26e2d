/*
 * Hands both references straight to Fire without copying link or value.
 */
#include "bench/Measured.h"

namespace bench {

__attribute__((noinline)) void MeasuredFire(const TLink& link, TData& value) { Fire(link, value); }

}  // namespace bench
