#pragma once
// Window handles: small positive integers, so that they travel in the 32-bit
// Integer values of the elements. 0 means "no window".

#include <cstdint>

namespace platform {

using HWND = int32_t;

}  // namespace platform
