#include "runtime/qxDir.h"

#include <string>

#include "platform/os/Files.h"

void TQXDir::Folder(TData& data, uint16_t) {
    // The executable's full name cut after its last separator, which stays.
    const std::string path = platform::ExecutableFileName();
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    MakeString(AnsiString(folder), data);
}
