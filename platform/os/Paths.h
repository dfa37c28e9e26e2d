#pragma once
// Where the running program lives, and the folder of a path: the one place
// that reads /proc/self/exe (symbolic links resolved) and cuts a path at its
// last "/".

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The executable's full path; empty when the system does not tell.
std::string ExecutablePath();
// The executable's folder with a trailing "/", as the program reports its
// folder; empty when the path cannot be read.
std::string ExecutableFolder();
// The folder part of `path` up to and with its last "/" ("dir/" of
// "dir/a.dat", "/" of "/a.dat"), or "./" when the path names no folder: a
// name can be appended to it, and it can be opened as it is.
std::string FolderOf(std::string_view path);
// GetModuleFileNameA for the program itself (module 0): copies the path
// and a NUL, cut to fit, and answers the length copied; 0 on failure.
uint32_t GetModuleFileNameA(int module, char* buffer, uint32_t size);

}  // namespace platform
