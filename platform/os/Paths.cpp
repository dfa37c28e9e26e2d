/*
 * Finds the running program's path through the /proc/self/exe link and derives its folder and the
 * Windows-style answer from it. An empty path stands for failure throughout, and the path is read
 * anew on each call.
 */
#include "platform/os/Paths.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

std::string ExecutablePath() {
    // readlink does not terminate the text and cuts it silently: grow the
    // buffer until the whole path fits.
    for (std::size_t size = 256; size <= (1u << 16); size *= 2) {
        std::vector<char> buffer(size);
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        // A full buffer may hold a cut path, so only a shorter result counts: 256 bytes read into
        // 256 are read again with 512.
        if (std::size_t(n) < buffer.size()) return std::string(buffer.data(), std::size_t(n));
    }
    return std::string();
}

std::string ExecutableFolder() {
    const std::string path = ExecutablePath();
    return path.empty() ? std::string() : FolderOf(path);
}

std::string FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string("./") : std::string(path.substr(0, slash + 1));
}

uint32_t GetModuleFileNameA(int module, char* buffer, uint32_t size) {
    if (module != 0 || !buffer || size == 0) return 0;
    const std::string path = ExecutablePath();
    if (path.empty()) return 0;
    // One byte is kept for the NUL: a size of 5 takes at most 4 path bytes.
    const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return uint32_t(n);
}

}  // namespace platform
