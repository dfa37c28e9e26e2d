#include "platform/capture/CaptureDrivers.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/capture/PpmFolderSource.h"
#include "platform/capture/V4l2Source.h"
#include "platform/capture/Y4mFileSource.h"

namespace platform::capture {

namespace {

// The N of "video<N>", or nothing for any other name.
std::optional<unsigned long> VideoNodeNumber(std::string_view name) {
    constexpr std::string_view prefix = "video";
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9) {
        return std::nullopt;
    }
    unsigned long number = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<unsigned long>(c - '0');
    }
    return number;
}

// The driver for a V4L2 node when it is a video capture device. Plain
// open and ioctl: libv4l2 would set up its conversion just to be asked this.
std::optional<CaptureDriver> ProbeV4l2(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        return std::nullopt;
    }
    const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    v4l2_capability cap{};
    const bool queried = ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
    close(fd);
    const uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!queried || !(caps & V4L2_CAP_VIDEO_CAPTURE)) {
        return std::nullopt;
    }
    auto text = [](const uint8_t* bytes, size_t size) {
        const auto* chars = reinterpret_cast<const char*>(bytes);
        return std::string(chars, std::find(chars, chars + size, '\0'));
    };
    const uint32_t v = cap.version;
    const std::string version = text(cap.driver, sizeof cap.driver) + " " + std::to_string(v >> 16) + "." +
                                std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF);
    return CaptureDriver{CaptureDriverKind::V4l2Device, path, text(cap.card, sizeof cap.card) + " (" + path + ")",
                         version};
}

// The driver for one entry of the file list, when the path exists.
std::optional<CaptureDriver> FileDriver(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        return CaptureDriver{CaptureDriverKind::PpmFolder, path, "PPM pictures " + path, {}};
    }
    if (S_ISREG(info.st_mode)) {
        return CaptureDriver{CaptureDriverKind::Y4mFile, path, "YUV4MPEG2 file " + path, {}};
    }
    return std::nullopt;
}

}  // namespace

CaptureEnvironment CaptureEnvironment::FromProcess() {
    CaptureEnvironment env;
    if (const char* list = std::getenv(kCaptureListVariable)) {
        env.fileList = list;
    }
    return env;
}

std::vector<std::string> SplitCaptureList(std::string_view list) {
    std::vector<std::string> entries;
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t end = list.find(':', pos);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        if (end > pos) {
            entries.emplace_back(list.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    return entries;
}

std::vector<std::string> V4l2DeviceNodes(const std::string& folder) {
    std::vector<std::pair<unsigned long, std::string>> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (const auto number = VideoNodeNumber(name)) {
            found.emplace_back(*number, it->path().string());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [number, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}

std::vector<CaptureDriver> ListCaptureDrivers(const CaptureEnvironment& env) {
    std::vector<CaptureDriver> drivers;
    for (const std::string& path : SplitCaptureList(env.fileList)) {
        if (auto driver = FileDriver(path)) {
            drivers.push_back(std::move(*driver));
        }
    }
    for (const std::string& path : V4l2DeviceNodes(env.deviceFolder)) {
        if (auto driver = ProbeV4l2(path)) {
            drivers.push_back(std::move(*driver));
        }
    }
    return drivers;
}

std::optional<CaptureDriver> CaptureDriverAt(int index, const CaptureEnvironment& env) {
    std::vector<CaptureDriver> drivers = ListCaptureDrivers(env);
    if (index < 0 || static_cast<size_t>(index) >= drivers.size()) {
        return std::nullopt;
    }
    return std::move(drivers[static_cast<size_t>(index)]);
}

OpenResult OpenCaptureDriver(const CaptureDriver& driver, FrameSize wanted) {
    switch (driver.kind) {
    case CaptureDriverKind::Y4mFile: return Y4mFileSource::Open(driver.path);
    case CaptureDriverKind::PpmFolder: return PpmFolderSource::Open(driver.path);
    case CaptureDriverKind::V4l2Device: {
        V4l2Options options;
        options.wanted = wanted;
        return V4l2Source::Open(driver.path, options);
    }
    }
    return OpenResult::Fail("unknown driver kind");
}

OpenResult OpenCaptureDriver(int index, FrameSize wanted, const CaptureEnvironment& env) {
    const auto driver = CaptureDriverAt(index, env);
    if (!driver) {
        return OpenResult::Fail("no capture driver with index " + std::to_string(index));
    }
    return OpenCaptureDriver(*driver, wanted);
}

}  // namespace platform::capture
