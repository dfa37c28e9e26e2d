#pragma once
// A recorded capture source for recognise and learn: the same file sources
// the program's capture driver list offers (a YUV4MPEG2 file, or a folder of
// PPM pictures), checked and counted before the capture window plays it.
// The sources start again after their last frame; the commands play each
// frame once, so they need to know how many there are. A picture or frame
// that cannot be read is passed over, as the window passes over it, and
// said once.

#include <ostream>
#include <string>

#include "platform/capture/CaptureSource.h"

namespace tool {

// The number of frames the source plays before it starts again (its good
// ones); each one passed over is written to `err` as a line. It fails,
// saying why, when the source holds no frame the program can play.
platform::Result<int> CountSourceFrames(const std::string& path, std::ostream& err);

// The whole frames of a YUV4MPEG2 file, up to the end of the file or a
// frame cut off by it; each frame with a damaged header is passed over and
// told to `skipped`.
platform::Result<int> CountY4mFrames(const std::string& path, const platform::capture::SkipNotice& skipped = {});

}  // namespace tool
