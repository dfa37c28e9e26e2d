/*
 * Counts a recording's playable frames by resolving its path to a capture driver and handing it to
 * the counter for that driver's kind. A path is refused for a colon first, then a failed stat,
 * then no matching driver.
 */
#include "tool/FrameSource.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/capture/CaptureDiagnostics.h"
#include "platform/capture/CaptureDrivers.h"
#include "platform/capture/PpmFolderSource.h"
#include "platform/capture/Y4mFileSource.h"

namespace tool {

using namespace platform::capture;
using platform::Failure;
using platform::Result;

Result<int> CountY4mFrames(const std::string& path, const SkipNotice& skipped) {
    return Y4mFileSource::CountFrames(path, skipped);
}

Result<int> CountSourceFrames(const std::string& path, std::ostream& err) {
    if (path.find(':') != std::string::npos) {
        // The capture driver list separates its entries with ":".
        return Failure{"the source path " + path + " holds a \":\"; rename it or link to it under another name"};
    }
    // With the device folder cleared no camera takes an index, so driver 0 is the source, as in
    // HeadlessPipeline::Start.
    CaptureEnvironment environment;
    environment.fileList = path;
    environment.deviceFolder.clear();
    struct stat info {};
    // Comes before the driver lookup, whose empty result could not say why a path is unreadable.
    if (::stat(path.c_str(), &info) != 0) {
        return Failure{"cannot read the source " + path + ": " + std::strerror(errno)};
    }
    const auto driver = CaptureDriverAt(0, environment);
    if (!driver) {
        return Failure{"cannot read the source " + path + ": neither a file nor a folder"};
    }
    // The same words as the program's for a part passed over.
    const SkipNotice tell = [&err](const std::string& part, const std::string& reason) {
        err << "vevidadido-tool: " << SkippedLine(part, reason) << "\n";
    };
    // Every kind but a picture folder is counted as YUV4MPEG2.
    if (driver->kind == CaptureDriverKind::PpmFolder) return PpmFolderSource::CountPictures(path, tell);
    return CountY4mFrames(path, tell);
}

}  // namespace tool
