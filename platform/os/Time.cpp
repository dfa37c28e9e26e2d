/*
 * Counts milliseconds on the steady clock from kStart, which is set during static initialisation,
 * so changes to the system's date or time do not disturb the count.
 */
#include "platform/os/Time.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
const auto kStart = std::chrono::steady_clock::now();
}

uint32_t GetTickCount() {
    const auto elapsed = std::chrono::steady_clock::now() - kStart;
    return uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void Sleep(uint32_t ms) {
    if (ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
