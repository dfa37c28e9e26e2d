#pragma once
// A recorded capture source for recognise: the same file sources the
// program's capture driver list offers (a YUV4MPEG2 file, or a folder of PPM
// pictures), checked and counted before the capture window plays it. The
// sources start again after their last frame; recognise plays each frame
// once, so it needs to know how many there are.

#include <string>

#include "platform/os/Result.h"

namespace tool {

// The number of frames the source plays before it starts again, after
// checking that every one of them can be read; it fails, saying why, when
// the source cannot be played to its end.
platform::Result<int> CountSourceFrames(const std::string& path);

// The complete frames of a YUV4MPEG2 file, up to the end of the file or a
// frame cut off by it; it fails at a damaged frame header.
platform::Result<int> CountY4mFrames(const std::string& path);

}  // namespace tool
