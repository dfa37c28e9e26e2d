#include "platform/capture/V4l2Device.h"

#include <libv4l2.h>
#include <poll.h>

namespace platform::capture {

namespace {

// libv4l2 keeps its own table of open devices, so this object holds no state.
class Libv4l2 final : public V4l2Device {
public:
    int Open(const std::string& path, int flags) override { return v4l2_open(path.c_str(), flags); }
    int Close(int fd) override { return v4l2_close(fd); }
    int Ioctl(int fd, unsigned long request, void* arg) override { return v4l2_ioctl(fd, request, arg); }
    void* Map(size_t length, int prot, int flags, int fd, int64_t offset) override {
        return v4l2_mmap(nullptr, length, prot, flags, fd, offset);
    }
    int Unmap(void* start, size_t length) override { return v4l2_munmap(start, length); }
    int Poll(int fd, short events, short& revents, int timeoutMs) override {
        pollfd p{fd, events, 0};
        const int result = ::poll(&p, 1, timeoutMs);
        revents = p.revents;
        return result;
    }
    ssize_t Read(int fd, void* buffer, size_t size) override { return v4l2_read(fd, buffer, size); }
};

}  // namespace

V4l2Device& Libv4l2Device() {
    static Libv4l2 device;
    return device;
}

}  // namespace platform::capture
