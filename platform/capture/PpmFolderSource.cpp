/*
 * Plays a folder of PPM pictures as a loop of frames read from disk. Opening lists and sorts the
 * files once, then decodes them in order until one succeeds; its size and index become the
 * source's, while its pixels are dropped, so the first grab reads that file again. Each grab steps
 * a wrapping index and passes over pictures that fail to decode or differ in size, telling the
 * notice if one is set. Counting opens a source the same way and applies the same size check, so
 * it agrees with what a pass plays.
 */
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
    // A failed step sets ec and ends the loop just as the end of the folder does, so the check
    // after the loop tells a partial listing from a whole one.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Kept apart from ec: a file whose type cannot be found out is left out without ending the
        // listing.
        std::error_code typeError;
        if (IsPictureName(it->path()) && it->is_regular_file(typeError)) {
            files.push_back(it->path().string());
        }
    }
    if (ec) {
        return Failure{folder + ": cannot be read: " + ec.message()};
    }
    // Directory order is unspecified; sorting makes playback repeatable. Byte order puts 10.ppm
    // before 2.ppm.
    std::sort(files.begin(), files.end());
    return files;
}

// The one failure of a folder without a picture to play: what it holds
// instead, the first bad picture as an example.
std::string NoPictureReason(const std::string& folder, const std::vector<std::string>& files,
                            const std::string& firstReason) {
    std::string reason = folder + ": holds no picture the program reads (binary PPM, P6, named *.ppm or *.pnm)";
    if (files.empty()) return reason;
    reason += "; " + files.front() + ": " + firstReason;
    if (files.size() > 1) reason += " (and " + std::to_string(files.size() - 1) + " more that do not read)";
    return reason;
}

// The folder's pictures, the first good one among them (read into the
// frame) and why each one before it is bad.
struct Listing {
    std::vector<std::string> files;
    size_t first = 0;
    std::vector<std::string> reasons;
};

Result<Listing> FirstGoodPicture(const std::string& folder, CaptureFrame& frame) {
    Result<std::vector<std::string>> files = ListPictures(folder);
    if (!files) return Failure{files.Error()};
    std::vector<uint8_t> buffer;
    std::vector<std::string> reasons;
    for (size_t i = 0; i < files->size(); ++i) {
        const Result<void> read = ReadPpmFile((*files)[i], buffer, frame);
        // Each earlier file has pushed one reason, so reasons[k] belongs to files[k] for every k
        // below i.
        if (read) return Listing{std::move(*files), i, std::move(reasons)};
        reasons.push_back(read.Error());
    }
    return Failure{NoPictureReason(folder, *files, reasons.empty() ? "" : reasons.front())};
}

}  // namespace

Result<void> ReadPpmFile(const std::string& path, std::vector<uint8_t>& buffer, CaptureFrame& frame) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Failure{std::string("cannot be opened: ") + std::strerror(errno)};
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast. The limit is checked
    // before the buffer grows to the file's size.
    if (size < 0 || static_cast<uint64_t>(size) > kMaxPpmFileBytes) {
        return Failure{"too large for a picture"};
    }
    in.seekg(0, std::ios::beg);
    buffer.resize(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(buffer.data()), size)) {
        return Failure{"cannot be read"};
    }
    return DecodePpm(buffer, frame);
}

OpenResult PpmFolderSource::Open(const std::string& folder, SkipNotice skipped) {
    CaptureFrame first;
    Result<Listing> listing = FirstGoodPicture(folder, first);
    if (!listing) return Failure{listing.Error()};
    const FrameSize size{first.width, first.height};
    std::unique_ptr<PpmFolderSource> source(
        new PpmFolderSource(folder, std::move(listing->files), listing->first, size, std::move(skipped)));
    // The bad pictures before the first good one are told now; the others
    // when their turn comes.
    if (source->skipped_) {
        // The list and the notice have been moved into the source, so both are reached through it
        // here.
        for (size_t i = 0; i < listing->first; ++i) source->skipped_(source->files_[i], listing->reasons[i]);
    }
    return OpenResult(std::move(source));
}

Result<int> PpmFolderSource::CountPictures(const std::string& folder, const SkipNotice& skipped) {
    // Opened without the notice: the loop below visits every file, so bad ones before the first
    // good one would otherwise be told twice.
    OpenResult opened = Open(folder);
    if (!opened) return Failure{opened.Error()};
    auto& source = static_cast<PpmFolderSource&>(**opened);
    CaptureFrame frame;
    int good = 0;
    for (const std::string& path : source.files_) {
        if (const Result<void> read = source.ReadPicture(path, frame); !read) {
            if (skipped) skipped(path, read.Error());
        } else {
            ++good;
        }
    }
    return good;
}

PpmFolderSource::PpmFolderSource(std::string folder, std::vector<std::string> files, size_t first, FrameSize size,
                                 SkipNotice skipped)
    : folder_(std::move(folder)), files_(std::move(files)), next_(first), size_(size), skipped_(std::move(skipped)) {}

Result<void> PpmFolderSource::ReadPicture(const std::string& path, CaptureFrame& frame) {
    if (const Result<void> read = ReadPpmFile(path, bytes_, frame); !read) return read;
    // The size is known only after decoding, so on a mismatch `frame` already holds the other
    // picture.
    if (frame.width != size_.width || frame.height != size_.height) {
        return Failure{std::to_string(frame.width) + "x" + std::to_string(frame.height) + " pixels, not the " +
                       std::to_string(size_.width) + "x" + std::to_string(size_.height) + " of the first picture"};
    }
    return {};
}

GrabResult PpmFolderSource::Grab(CaptureFrame& frame) {
    // One pass through the folder at most: the next picture that reads.
    for (size_t tried = 0; tried < files_.size(); ++tried) {
        const std::string& path = files_[next_];
        // Stepped before the read, so a failed read still moves on to the following file. With
        // three files, index 2 wraps to 0. The list is never empty, as opening needs one good
        // picture, so the remainder is defined.
        next_ = (next_ + 1) % files_.size();
        const Result<void> read = ReadPicture(path, frame);
        if (read) return GrabOutcome::Frame;
        if (skipped_) skipped_(path, read.Error());
    }
    return Failure{"none of its pictures reads any more"};
}

}  // namespace platform::capture
