#pragma once
// Where the running program lives: the executable's full path and its
// folder, read from /proc/self/exe (symbolic links resolved).

#include <cstdint>
#include <string>

namespace platform {

// The executable's path; empty when it cannot be read.
std::string ExecutablePath();
// The executable's folder with a trailing "/", as the program's folder is
// reported; empty when the path cannot be read.
std::string ExecutableFolder();
// GetModuleFileNameA for the program itself (module 0): copies the path
// and a NUL, cut to fit, and answers the length copied; 0 on failure.
uint32_t GetModuleFileNameA(int module, char* buffer, uint32_t size);

}  // namespace platform
