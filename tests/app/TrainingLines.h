#pragma once
// The samples of a training store as the tests compare them, and the bytes
// a save of them must write, spelled out apart from the string list that
// writes them. Shared by the store's tests, the reliability tests, the
// tool's tests and the training file fuzz target, so it uses no test
// framework.

#include <string>
#include <vector>

namespace storetest {

using Lines = std::vector<std::string>;

// The bytes a save of `lines` writes: every line followed by CR LF.
inline std::string FileBytes(const Lines& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

}  // namespace storetest
