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

// The picture files of `folder`, sorted by name.
Result<std::vector<std::string>> ListPictures(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (IsPictureName(it->path()) && it->is_regular_file(typeError)) {
            files.push_back(it->path().string());
        }
    }
    if (ec) {
        return Failure{"cannot read folder " + folder + ": " + ec.message()};
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

Result<void> ReadPpmFile(const std::string& path, std::vector<uint8_t>& buffer, CaptureFrame& frame) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failure{"cannot open " + path + ": " + std::strerror(errno)};
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || static_cast<uint64_t>(size) > kMaxPpmFileBytes) {
        return Failure{path + " is too large for a picture"};
    }
    in.seekg(0, std::ios::beg);
    buffer.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(buffer.data()), size)) {
        return Failure{"cannot read " + path};
    }
    if (const Result<void> decoded = DecodePpm(buffer, frame); !decoded) {
        return Failure{path + ": " + decoded.Error()};
    }
    return {};
}

OpenResult PpmFolderSource::Open(const std::string& folder) {
    Result<std::vector<std::string>> files = ListPictures(folder);
    if (!files) {
        return Failure{files.Error()};
    }
    if (files->empty()) {
        return Failure{"no PPM pictures in " + folder};
    }
    std::vector<uint8_t> buffer;
    CaptureFrame first;
    if (const Result<void> read = ReadPpmFile(files->front(), buffer, first); !read) {
        return Failure{read.Error()};
    }
    FrameSize size{first.width, first.height};
    return OpenResult(std::unique_ptr<CaptureSource>(new PpmFolderSource(std::move(*files), size)));
}

PpmFolderSource::PpmFolderSource(std::vector<std::string> files, FrameSize size)
    : files_(std::move(files)), size_(size) {}

GrabResult PpmFolderSource::Grab(CaptureFrame& frame) {
    const std::string& path = files_[next_];
    next_ = (next_ + 1) % files_.size();
    if (const Result<void> read = ReadPpmFile(path, bytes_, frame); !read) {
        return Failure{read.Error()};
    }
    if (frame.width != size_.width || frame.height != size_.height) {
        return Failure{path + " differs in size from the first picture"};
    }
    return GrabOutcome::Frame;
}

}  // namespace platform::capture
