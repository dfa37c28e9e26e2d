#include "platform/capture/V4l2Device.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::capture {

namespace {

// A stream that takes every write and keeps nothing.
FILE* DiscardingStream() {
    cookie_io_functions_t io{};
    io.write = [](void*, const char*, size_t size) -> ssize_t { return ssize_t(size); };
    return fopencookie(nullptr, "w", io);
}

// libv4l2 keeps its own table of open devices, so this object holds no state.
class Libv4l2 final : public V4l2Device {
public:
    // libv4l2 writes its errors ("libv4l2: error setting pixformat: ...") to
    // standard error unless v4l2_log_file is set, and then every message and
    // a trace of each ioctl to that file. The program's own line already
    // says what went wrong and what to do, so libv4l2's go nowhere.
    Libv4l2() {
        if (!v4l2_log_file) v4l2_log_file = DiscardingStream();
    }

    // What v4l2_open does, with the node asked first whether it is a V4L2
    // device at all: libv4l2's multi-planar plugin writes its own complaint
    // straight to standard error about anything that is not, and the
    // program's output stays its own.
    int Open(const std::string& path, int flags) override {
        const int fd = ::open(path.c_str(), flags);
        if (fd < 0) return -1;
        v4l2_capability cap{};
        const int wrapped = ::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0 ? v4l2_fd_open(fd, 0) : -1;
        if (wrapped < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
        }
        return wrapped;
    }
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

int OpenRetried(V4l2Device& device, const std::string& path, int flags) {
    int fd;
    do {
        fd = device.Open(path, flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int IoctlRetried(V4l2Device& device, int fd, unsigned long request, void* arg) {
    int result;
    do {
        result = device.Ioctl(fd, request, arg);
    } while (result == -1 && errno == EINTR);
    return result;
}

}  // namespace platform::capture
