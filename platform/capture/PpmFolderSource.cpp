#include "platform/capture/PpmFolderSource.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/capture/Ppm.h"

namespace platform::capture {

namespace {

namespace fs = std::filesystem;

// Header text is short; the rest is at most six bytes per pixel.
constexpr uint64_t kMaxPpmFileBytes = kMaxFramePixels * 6 + 65536;

bool IsPictureName(const fs::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ppm" || ext == ".pnm";
}

// The picture files of `folder`, sorted by name; false when it cannot be read.
bool ListPictures(const std::string& folder, std::vector<std::string>& files, std::string& error) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (IsPictureName(it->path()) && it->is_regular_file(typeError)) {
            files.push_back(it->path().string());
        }
    }
    if (ec) {
        error = "cannot read folder " + folder + ": " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end());
    return true;
}

}  // namespace

bool ReadPpmFile(const std::string& path, std::vector<uint8_t>& buffer, CaptureFrame& frame, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxPpmFileBytes) {
        error = path + " is too large for a picture";
        return false;
    }
    in.seekg(0, std::ios::beg);
    buffer.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(buffer.data()), size)) {
        error = "cannot read " + path;
        return false;
    }
    if (!DecodePpm(buffer, frame, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

OpenResult PpmFolderSource::Open(const std::string& folder) {
    std::vector<std::string> files;
    std::string error;
    if (!ListPictures(folder, files, error)) {
        return OpenResult::Fail(error);
    }
    if (files.empty()) {
        return OpenResult::Fail("no PPM pictures in " + folder);
    }
    std::vector<uint8_t> buffer;
    CaptureFrame first;
    if (!ReadPpmFile(files.front(), buffer, first, error)) {
        return OpenResult::Fail(error);
    }
    FrameSize size{first.width, first.height};
    return {std::unique_ptr<CaptureSource>(new PpmFolderSource(std::move(files), size)), {}};
}

PpmFolderSource::PpmFolderSource(std::vector<std::string> files, FrameSize size)
    : files_(std::move(files)), size_(size) {}

GrabStatus PpmFolderSource::Grab(CaptureFrame& frame) {
    const std::string& path = files_[next_];
    next_ = (next_ + 1) % files_.size();
    std::string error;
    if (!ReadPpmFile(path, bytes_, frame, error)) {
        return Fail(error);
    }
    if (frame.width != size_.width || frame.height != size_.height) {
        return Fail(path + " differs in size from the first picture");
    }
    return GrabStatus::Frame;
}

}  // namespace platform::capture
