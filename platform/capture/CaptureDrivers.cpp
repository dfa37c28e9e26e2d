/*
 * Builds the ordered list of picture sources (recordings, PipeWire cameras and V4L2 nodes) and
 * opens one of them. The listing and lookup functions go through BuildList, which drives a
 * ListBuilder over the named entries, then the PipeWire cameras, then the scanned device nodes. A
 * driver's index is its place in the usable part of that list; what cannot be used goes into
 * leftOut with its reason. The list is built anew for each lookup, so an index can shift when
 * devices come or go, while a device's identity is meant for finding it again.
 */
#include "platform/capture/CaptureDrivers.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/capture/CameraPortal.h"
#include "platform/capture/PipeWireSource.h"
#include "platform/capture/PipeWireStreamFormat.h"
#include "platform/capture/PpmFolderSource.h"
#include "platform/capture/V4l2Source.h"
#include "platform/capture/Y4mFileSource.h"

namespace platform::capture {

namespace {

// The N of "video<N>", or nothing for any other name.
std::optional<unsigned long> VideoNodeNumber(std::string_view name) {
    constexpr std::string_view prefix = "video";
    // At most nine digits are taken, so the number stays below 1,000,000,000 and fits an unsigned
    // long of 32 bits.
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 9) {
        return std::nullopt;
    }
    unsigned long number = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // "video12" gives 1, then 1 * 10 + 2 = 12.
        number = number * 10 + static_cast<unsigned long>(c - '0');
    }
    return number;
}

// The named sources, once something has set them.
std::optional<std::string>& NamedSources() {
    static std::optional<std::string> named;
    return named;
}

// Appended to the device folder to find the links, and also looked for inside entry paths.
constexpr std::string_view kByIdFolder = "/v4l/by-id/";
// Marks an identity made from a by-id name, so that StableDevicePath can turn it back into a path.
constexpr std::string_view kByIdIdentity = "by-id ";

// The names in `folder` (a /dev/v4l/by-id) that link to device `number`.
std::string ByIdNameOf(const std::string& folder, dev_t number) {
    // The error code keeps a missing or unreadable folder from throwing; the loop then ends and
    // the name is empty.
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        struct stat info {};
        // stat follows the link, so the device number compared is that of the node it points to.
        // The first match in directory order is taken.
        if (stat(it->path().c_str(), &info) == 0 && S_ISCHR(info.st_mode) && info.st_rdev == number) {
            return it->path().filename().string();
        }
    }
    return {};
}

// The drivers and left-out devices found so far, and the device numbers of
// the nodes already probed.
class ListBuilder {
public:
    // Stops adding once `enough` drivers are usable.
    ListBuilder(const CaptureEnvironment& env, bool withFormats, size_t enough)
        : device_(env.device ? *env.device : Libv4l2Device()),
          byIdFolder_(env.deviceFolder.empty() ? "" : env.deviceFolder + std::string(kByIdFolder)),
          withFormats_(withFormats),
          enough_(enough) {}

    bool Full() const { return report_.usable.size() >= enough_; }

    void AddEntry(const std::string& path) {
        if (Full()) return;
        // Tested before stat, because such an entry names a PipeWire node and is no path.
        if (path.starts_with(kPipeWirePrefix)) {
            AddNamedPipeWire(path);
            return;
        }
        struct stat info {};
        if (stat(path.c_str(), &info) != 0) {
            // Saved at once, since later library calls may change errno.
            const int err = errno;
            if (err == ENOENT || err == ENOTDIR) {
                LeaveOut(path, CaptureProblem::Missing);
            } else {
                // Errors other than a missing path, such as a folder that may not be entered, keep
                // their number for the reason text.
                LeaveOut(path, CaptureProblem::CannotOpen, err);
            }
        } else if (S_ISDIR(info.st_mode)) {
            Add({CaptureDriverKind::PpmFolder, path, "PPM pictures " + path, {}});
        } else if (S_ISREG(info.st_mode)) {
            Add({CaptureDriverKind::Y4mFile, path, "YUV4MPEG2 file " + path, {}});
        } else if (S_ISCHR(info.st_mode)) {
            AddNode(path, info.st_rdev);
        } else {
            LeaveOut(path, CaptureProblem::UnknownKind);
        }
    }

    // A scanned /dev/video<N>: anything but a character device is no camera.
    void AddScanned(const std::string& path) {
        if (Full()) return;
        struct stat info {};
        // Other things found by the scan are dropped without a leftOut line, unlike a named entry.
        // A character device that fails its probe does get one.
        if (stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) AddNode(path, info.st_rdev);
    }

    // The session's PipeWire cameras not named by an entry; the V4L2 nodes
    // they stand for are not listed again.
    void AddPipeWireCameras() {
        for (PipeWireCamera& camera : PipeWire()) {
            if (Full()) return;
            // Passed over here and not marked as probed, so the scan that follows can still list
            // its device node.
            if (LeftToV4l2(camera)) continue;
            // False for a camera an entry has already listed, and for a second one of the same
            // name.
            if (!namedPipeWire_.insert(camera.name).second) continue;
            AddPipeWire(camera);
        }
    }

    CaptureDeviceReport Take() { return std::move(report_); }

private:
    // A camera PipeWire offers only in formats we do not convert (H.264,
    // say) is read through its device node instead. An MJPG-only webcam is
    // decoded on the PipeWire route like the raw ones: that route is the
    // one a sandbox has.
    static bool LeftToV4l2(const PipeWireCamera& camera) {
        // Without a device path there is no other route, so such a camera stays on the PipeWire
        // list even if none of its formats can be converted.
        return camera.formats.empty() && !camera.otherFormats.empty() && !camera.devicePath.empty();
    }

    // The daemon's cameras, asked for once per list.
    std::vector<PipeWireCamera>& PipeWire() {
        if (!pipeWire_) {
            auto cameras = ListPipeWireCameras();
            // A failure is stored as an empty list, so the daemon is not asked again for this
            // report.
            pipeWire_ = cameras ? std::move(*cameras) : std::vector<PipeWireCamera>{};
            // Outside a sandbox the device nodes remain as another route, so the failure is noted
            // only inside one.
            if (!cameras && InCameraSandbox()) report_.portalProblem = cameras.Error();
            for (const PipeWireCamera& camera : *pipeWire_) {
                struct stat info {};
                if (!LeftToV4l2(camera) && !camera.devicePath.empty() && stat(camera.devicePath.c_str(), &info) == 0 &&
                    S_ISCHR(info.st_mode)) {
                    // AddNode passes over nodes marked here, so one webcam is not listed both
                    // through PipeWire and through its node.
                    probed_.insert(info.st_rdev);
                }
            }
        }
        return *pipeWire_;
    }

    void AddNamedPipeWire(const std::string& entry) {
        // The caller has checked that the entry starts with the prefix.
        const std::string name = entry.substr(kPipeWirePrefix.size());
        for (PipeWireCamera& camera : PipeWire()) {
            if (camera.name == name) {
                // An entry given twice lists its camera once. LeftToV4l2 is not consulted: a
                // camera asked for by name is taken as it is.
                if (namedPipeWire_.insert(name).second) AddPipeWire(camera);
                return;
            }
        }
        // Also the outcome when the daemon could not be asked, as the list is then empty.
        LeaveOut(entry, CaptureProblem::Missing);
    }

    void AddPipeWire(const PipeWireCamera& camera) {
        CaptureDriver driver{CaptureDriverKind::PipeWire, std::string(kPipeWirePrefix) + camera.name,
                             camera.description + " (PipeWire)", "PipeWire"};
        // Its node name stays when it is unplugged and plugged in again.
        std::string identity = driver.path;
        CaptureDevice device{std::move(driver), camera.description, "PipeWire", 0, {}, std::move(identity)};
        if (withFormats_) {
            for (const PipeWireCameraFormat& format : camera.formats) {
                device.formats.push_back(
                    {VideoFormatOf(format.layout), std::string(PixelLayoutName(format.layout)), {}, format.sizes});
            }
            for (const std::string& other : camera.otherFormats) {
                // Formats the program cannot convert are listed by name only, with 0 as their code
                // and no sizes.
                device.formats.push_back({0, other, "not shown by the program", {}});
            }
        }
        report_.usable.push_back(std::move(device));
    }

    void Add(CaptureDriver driver) {
        // Copied before `driver` is moved below. A recording is known by its path, and naming the
        // same one twice lists it twice.
        std::string identity = driver.path;
        report_.usable.push_back({std::move(driver), {}, {}, 0, {}, std::move(identity)});
    }

    void LeaveOut(const std::string& path, CaptureProblem problem, int err = 0) {
        report_.leftOut.push_back({path, problem, CaptureProblemText(problem, err)});
    }

    void AddNode(const std::string& path, dev_t number) {
        // Goes by device number, not path, so /dev/video0 and a by-id link to it count as one
        // camera, under the path that came first. A node that failed its probe is not tried again
        // either.
        if (!probed_.insert(number).second) return;
        auto probe = ProbeV4l2Node(device_, path, withFormats_);
        if (!probe) {
            report_.leftOut.push_back({path, probe.Error().problem, probe.Error().reason});
            return;
        }
        V4l2Node& node = *probe;
        // Worked out before the moves below empty the node's strings.
        std::string identity = Identity(path, number, node);
        CaptureDriver driver{CaptureDriverKind::V4l2Device, path, node.card + " (" + path + ")",
                             node.driver + " " + KernelVersionText(node.version)};
        report_.usable.push_back({std::move(driver), std::move(node.card), std::move(node.driver), node.version,
                                  std::move(node.formats), std::move(identity)});
    }

    // The by-id name the node is known by (its own, when it is one), else
    // where it sits on its bus and what it is called.
    std::string Identity(const std::string& path, dev_t number, const V4l2Node& node) const {
        std::string byId;
        // An entry that is itself a by-id link gives its name directly: "/dev/v4l/by-id/usb-cam"
        // gives "by-id usb-cam".
        if (const size_t at = path.find(kByIdFolder); at != std::string::npos) {
            byId = path.substr(at + kByIdFolder.size());
        } else if (!byIdFolder_.empty()) {
            byId = ByIdNameOf(byIdFolder_, number);
        }
        if (!byId.empty()) return std::string(kByIdIdentity) + byId;
        // The weaker fallback: it contains the place on the bus, so it can change when the camera
        // is plugged in elsewhere.
        return "bus " + node.busInfo + ", " + node.card;
    }

    // Only a reference, so the device must outlive the builder.
    V4l2Device& device_;
    std::string byIdFolder_;  // empty: no device folder to look in
    bool withFormats_;
    size_t enough_;
    std::set<dev_t> probed_;
    // Not set until the cameras are first needed, so a list that does not involve PipeWire leaves
    // the daemon alone.
    std::optional<std::vector<PipeWireCamera>> pipeWire_;
    std::set<std::string> namedPipeWire_;
    CaptureDeviceReport report_;
};

// The list in its order: the entries, then the scanned nodes, up to
// `enough` usable drivers.
CaptureDeviceReport BuildList(const CaptureEnvironment& env, bool withFormats, size_t enough) {
    ListBuilder list(env, withFormats, enough);
    for (const std::string& path : SplitCaptureList(env.fileList)) list.AddEntry(path);
    // Must come before the scan, because asking PipeWire is what marks its cameras' nodes as
    // probed.
    if (env.pipeWire && !list.Full()) list.AddPipeWireCameras();
    if (!list.Full() && env.scanDevices) {
        for (const std::string& path : V4l2DeviceNodes(env.deviceFolder)) list.AddScanned(path);
    }
    return list.Take();
}

}  // namespace

void SetNamedCaptureSources(std::string_view list) { NamedSources() = std::string(list); }

CaptureEnvironment CaptureEnvironment::FromProcess() {
    CaptureEnvironment env;
    // A list that was set wins over the environment variable even when it is empty.
    if (NamedSources()) {
        env.fileList = *NamedSources();
    } else if (const char* list = std::getenv(kCaptureListVariable)) {
        env.fileList = list;
    }
    env.pipeWire = true;
    return env;
}

// Splits at ":" and drops empty entries. "/a.y4m::pipewire:cam" gives "/a.y4m" and "pipewire:cam":
// the second colon yields an empty piece, and the third belongs to the PipeWire entry.
std::vector<std::string> SplitCaptureList(std::string_view list) {
    std::vector<std::string> entries;
    size_t pos = 0;
    while (pos <= list.size()) {
        size_t end = list.find(':', pos);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        // Compares with the prefix less its colon. A "pipewire" that ends the list has no colon
        // after it and is kept as an ordinary path.
        if (end > pos && list.substr(pos, end - pos) == kPipeWirePrefix.substr(0, kPipeWirePrefix.size() - 1) &&
            end < list.size()) {
            // "pipewire:NAME": the name runs to the next ":".
            end = list.find(':', end + 1);
            if (end == std::string_view::npos) end = list.size();
        }
        if (end > pos) {
            entries.emplace_back(list.substr(pos, end - pos));
        }
        // Steps over the colon. At the end of the list this gives size + 1, which ends the loop.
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
    // Sorts by number first, so video2 comes before video10; sorting by name would turn them round
    // and shift the indexes.
    std::sort(found.begin(), found.end());
    std::vector<std::string> paths;
    for (auto& [number, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}

CaptureDeviceReport ListCaptureDevices(const CaptureEnvironment& env, bool withFormats) {
    // A limit that is not reached, so every source is looked at.
    return BuildList(env, withFormats, SIZE_MAX);
}

CaptureDeviceReport LookUpCaptureDevice(const CaptureEnvironment& env, int index) {
    // Index 2 needs three usable drivers, and the devices after the third are not probed. A
    // negative index matches nothing but still builds the full list, so the report can say what is
    // there.
    return BuildList(env, false, index < 0 ? SIZE_MAX : size_t(index) + 1);
}

std::string StableDevicePath(const CaptureDevice& device, const CaptureEnvironment& env) {
    // Undoes what Identity did: "by-id usb-cam" with the device folder /dev becomes
    // /dev/v4l/by-id/usb-cam, which does not depend on the N of video<N>. Other drivers give their
    // own path.
    if (device.driver.kind == CaptureDriverKind::V4l2Device && device.identity.starts_with(kByIdIdentity)) {
        return env.deviceFolder + std::string(kByIdFolder) + device.identity.substr(kByIdIdentity.size());
    }
    return device.driver.path;
}

CaptureDeviceReport FindCaptureDevice(const CaptureEnvironment& env, const std::string& identity) {
    CaptureDeviceReport report = BuildList(env, false, SIZE_MAX);
    // Only `usable` is narrowed down; leftOut and the portal's problem stay, so a caller that
    // finds nothing can still tell why.
    std::erase_if(report.usable, [&](const CaptureDevice& device) { return device.identity != identity; });
    return report;
}

std::vector<CaptureDriver> ListCaptureDrivers(const CaptureEnvironment& env) {
    std::vector<CaptureDriver> drivers;
    // The loop's reference to the member keeps the temporary report alive until the loop ends.
    for (CaptureDevice& device : ListCaptureDevices(env, false).usable) drivers.push_back(std::move(device.driver));
    return drivers;
}

std::optional<CaptureDriver> CaptureDriverAt(int index, const CaptureEnvironment& env) {
    CaptureDeviceReport report = LookUpCaptureDevice(env, index);
    // The list can be shorter than the index asks for; the sign is tested first because the cast
    // would turn a negative index into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= report.usable.size()) {
        return std::nullopt;
    }
    return std::move(report.usable[static_cast<size_t>(index)].driver);
}

bool IsRecording(const CaptureDriver& driver) {
    // Defined by exclusion: a new kind counts as a recording until it is named here.
    return driver.kind != CaptureDriverKind::V4l2Device && driver.kind != CaptureDriverKind::PipeWire;
}

// `wanted` matters only to cameras and `skipped` only to recordings, which come in the size they
// were made in.
OpenResult OpenCaptureDriver(const CaptureDriver& driver, FrameSize wanted, V4l2Device* device, SkipNotice skipped) {
    switch (driver.kind) {
    case CaptureDriverKind::Y4mFile: return Y4mFileSource::Open(driver.path, std::move(skipped));
    case CaptureDriverKind::PpmFolder: return PpmFolderSource::Open(driver.path, std::move(skipped));
    case CaptureDriverKind::V4l2Device: {
        V4l2Options options;
        options.wanted = wanted;
        options.device = device;
        return V4l2Source::Open(driver.path, options);
    }
    case CaptureDriverKind::PipeWire: {
        // The driver holds only the node's name, so the cameras are asked for again; the one
        // listed may have gone since.
        auto cameras = ListPipeWireCameras();
        if (!cameras) return Failure{driver.description + ": " + cameras.Error()};
        const std::string name = driver.path.substr(kPipeWirePrefix.size());
        for (const PipeWireCamera& camera : *cameras) {
            if (camera.name == name) return PipeWireSource::Open(camera, wanted);
        }
        return Failure{driver.description + " is not there"};
    }
    }
    // Reached only by a value outside the enumeration.
    return Failure{"unknown driver kind"};
}

// Builds the list again up to `index`, so it opens what has that index now, not what had it in an
// earlier list.
OpenResult OpenCaptureDriver(int index, FrameSize wanted, const CaptureEnvironment& env) {
    const auto driver = CaptureDriverAt(index, env);
    if (!driver) {
        return Failure{"no capture driver with index " + std::to_string(index)};
    }
    return OpenCaptureDriver(*driver, wanted, env.device);
}

}  // namespace platform::capture
