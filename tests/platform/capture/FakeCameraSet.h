#pragma once
// Several scripted cameras behind one V4l2Device, at device nodes in a test
// folder. The driver list takes a node for a camera only when it is a
// character device, so each camera's node is a symlink to a character
// device of this machine that nothing here opens for real (/dev/null,
// /dev/zero, ...): the link gives the node its device number, and calls on
// it go to the camera answering for that number, as the kernel routes them.
// Descriptors are the set's own, so cameras never share one.

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeV4l2Device.h"

namespace capture_test {

class FakeCameraSet final : public platform::capture::V4l2Device {
public:
    FakeCameraSet() = default;
    FakeCameraSet(const FakeCameraSet&) = delete;
    FakeCameraSet& operator=(const FakeCameraSet&) = delete;

    // A camera answering at `node` (a path in a test folder), which is made
    // a link to the next free stand-in device; its script's path becomes
    // `node`, and its bus info one of its own ("usb-fake-<n>", n from 1).
    FakeV4l2Device& Add(const std::string& node, FakeCameraScript script);
    // Another name for `camera`'s device, as /dev/v4l/by-id links are.
    void Link(const std::string& path, const FakeV4l2Device& camera) const;
    // The node disappears and comes back, as a camera's node does when it is
    // unplugged and plugged in again; the camera is told too.
    void Unplug(FakeV4l2Device& camera) const;
    void Replug(FakeV4l2Device& camera) const;
    // Back at another node, as a camera unplugged while its node was held
    // open comes back at the next free /dev/videoN.
    void Replug(FakeV4l2Device& camera, const std::string& node);
    // Opens tried at `path`, those that found no node included.
    int OpenAttempts(const std::string& path) const;

    int Open(const std::string& path, int flags) override;
    int Close(int fd) override;
    int Ioctl(int fd, unsigned long request, void* arg) override;
    void* Map(size_t length, int prot, int flags, int fd, int64_t offset) override;
    int Unmap(void* start, size_t length) override;
    int Poll(int fd, short events, short& revents, int timeoutMs) override;
    ssize_t Read(int fd, void* buffer, size_t size) override;

private:
    struct Camera {
        std::unique_ptr<FakeV4l2Device> device;
        std::string node;
        std::string standIn;  // the character device the node links to
    };
    struct Opened {
        FakeV4l2Device* camera;
        int fd;  // the camera's own descriptor
    };

    const Camera& Of(const FakeV4l2Device& camera) const;
    // The camera's descriptor behind ours, or null with errno EBADF.
    const Opened* Find(int fd) const;

    std::vector<Camera> cameras_;
    std::map<int, Opened> open_;
    std::map<void*, FakeV4l2Device*> mapped_;
    std::map<std::string, int> attempts_;
    int nextFd_ = 1000;
};

}  // namespace capture_test
