#pragma once
// Time services: milliseconds since the process started, and sleeping.

#include <cstdint>

namespace platform {

// Milliseconds since the process started; wraps after about 49 days, as
// the Windows counter does.
uint32_t GetTickCount();
// Blocks the calling thread for that many milliseconds (0 yields).
void Sleep(uint32_t ms);

}  // namespace platform
