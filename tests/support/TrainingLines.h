#pragma once
// The samples of a training store as the tests compare them, the patterns
// and labels they store, and the bytes a save of them must write, spelled
// out apart from the string list that writes them. Shared by the store's tests, the reliability tests, the
// tool's tests and the training file fuzz target, so it uses no test
// framework.

#include <string>
#include <string_view>
#include <vector>

namespace storetest {

using Lines = std::vector<std::string>;

// The patterns of a frame all light and all dark.
inline std::string Ones() { return std::string(99, '1'); }
inline std::string Zeros() { return std::string(99, '0'); }

// Windows-1251 bytes, spelled out as escapes in the tests, as a string.
inline std::string Cp(std::string_view bytes) { return std::string(bytes); }

// The bytes a save of `lines` writes: every line followed by CR LF.
inline std::string FileBytes(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

}  // namespace storetest
