#include "FakeCameraSet.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace capture_test {

namespace {

// Character devices every Linux machine has and that are safe to name:
// nothing opens them through the set.
constexpr const char* kStandIns[] = {"/dev/null", "/dev/zero", "/dev/full", "/dev/random", "/dev/urandom"};

int Refuse(int err) {
    errno = err;
    return -1;
}

void MakeLink(const std::string& path, const std::string& target) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::filesystem::create_symlink(target, path, ec);
    if (ec) ADD_FAILURE() << "cannot link " << path << " to " << target << ": " << ec.message();
}

}  // namespace

FakeV4l2Device& FakeCameraSet::Add(const std::string& node, FakeCameraScript script) {
    if (cameras_.size() >= std::size(kStandIns)) {
        ADD_FAILURE() << "no stand-in device left for " << node;
    }
    const std::string standIn = kStandIns[cameras_.size() % std::size(kStandIns)];
    MakeLink(node, standIn);
    script.path = node;
    // Each camera in its own port, as two real ones are.
    script.busInfo = "usb-fake-" + std::to_string(cameras_.size() + 1);
    cameras_.push_back({std::make_unique<FakeV4l2Device>(std::move(script)), node, standIn});
    return *cameras_.back().device;
}

const FakeCameraSet::Camera& FakeCameraSet::Of(const FakeV4l2Device& camera) const {
    for (const Camera& c : cameras_) {
        if (c.device.get() == &camera) return c;
    }
    ADD_FAILURE() << "a camera of another set";
    return cameras_.front();
}

void FakeCameraSet::Link(const std::string& path, const FakeV4l2Device& camera) const {
    MakeLink(path, Of(camera).standIn);
}

void FakeCameraSet::Unplug(FakeV4l2Device& camera) const {
    std::error_code ec;
    // The path goes away first, then the camera is told, so descriptors already open fail as well
    // as new opens.
    std::filesystem::remove(Of(camera).node, ec);
    camera.Unplug();
}

void FakeCameraSet::Replug(FakeV4l2Device& camera) const {
    MakeLink(Of(camera).node, Of(camera).standIn);
    camera.Replug();
}

void FakeCameraSet::Replug(FakeV4l2Device& camera, const std::string& node) {
    for (Camera& c : cameras_) {
        if (c.device.get() != &camera) continue;
        // The stored node must change with the link, because Open passes it to the camera, which
        // accepts only its current path.
        c.node = node;
        MakeLink(node, c.standIn);
        camera.Replug(node);
        return;
    }
    ADD_FAILURE() << "a camera of another set";
}

int FakeCameraSet::OpenAttempts(const std::string& path) const {
    const auto found = attempts_.find(path);
    return found == attempts_.end() ? 0 : found->second;
}

// The kernel finds the device by the number of the node, whatever its name.
int FakeCameraSet::Open(const std::string& path, int flags) {
    // Counted before the lookup, so a path with no node behind it still counts.
    ++attempts_[path];
    struct stat node {};
    if (stat(path.c_str(), &node) != 0) return -1;
    for (const Camera& c : cameras_) {
        struct stat standIn {};
        if (stat(c.standIn.c_str(), &standIn) != 0 || standIn.st_rdev != node.st_rdev) continue;
        // The camera gets its own node and not the path asked for, so an open through another link
        // also matches.
        const int fd = c.device->Open(c.node, flags);
        if (fd < 0) return -1;
        // The first open gets 1000, the next 1001, whatever numbers the cameras use themselves.
        const int ours = nextFd_++;
        open_[ours] = {c.device.get(), fd};
        return ours;
    }
    return Refuse(ENXIO);
}

const FakeCameraSet::Opened* FakeCameraSet::Find(int fd) const {
    const auto found = open_.find(fd);
    if (found != open_.end()) return &found->second;
    errno = EBADF;
    return nullptr;
}

int FakeCameraSet::Close(int fd) {
    const Opened* o = Find(fd);
    if (!o) return -1;
    const int result = o->camera->Close(o->fd);
    // The entry goes even if the camera reported an error, and only after the last use of o, which
    // points into it.
    open_.erase(fd);
    return result;
}

int FakeCameraSet::Ioctl(int fd, unsigned long request, void* arg) {
    const Opened* o = Find(fd);
    return o ? o->camera->Ioctl(o->fd, request, arg) : -1;
}

void* FakeCameraSet::Map(size_t length, int prot, int flags, int fd, int64_t offset) {
    const Opened* o = Find(fd);
    if (!o) return MAP_FAILED;
    void* start = o->camera->Map(length, prot, flags, o->fd, offset);
    if (start != MAP_FAILED) mapped_[start] = o->camera;
    return start;
}

int FakeCameraSet::Unmap(void* start, size_t length) {
    const auto found = mapped_.find(start);
    if (found == mapped_.end()) return Refuse(EINVAL);
    const int result = found->second->Unmap(start, length);
    // A refused unmap keeps the entry, so a second try with the right length still finds its
    // camera.
    if (result == 0) mapped_.erase(found);
    return result;
}

int FakeCameraSet::Poll(int fd, short events, short& revents, int timeoutMs) {
    const Opened* o = Find(fd);
    return o ? o->camera->Poll(o->fd, events, revents, timeoutMs) : -1;
}

ssize_t FakeCameraSet::Read(int fd, void* buffer, size_t size) {
    const Opened* o = Find(fd);
    return o ? o->camera->Read(o->fd, buffer, size) : -1;
}

}  // namespace capture_test
