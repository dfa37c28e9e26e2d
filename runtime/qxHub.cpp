/*
 * Fires the outputs in turn; SetOutCount empties every link, so connect outputs afterwards.
 */
#include "runtime/qxHub.h"

void TQXHub::Distribute(TData& data, uint16_t) {
    for (uint8_t i = 0; i < outCount_; ++i) FireData(OnOut[i], data);
}

void TQXHub::SetOutCount(uint16_t count) {
    OnOut.assign(count, TLink{});
    outCount_ = static_cast<uint8_t>(count);
}
