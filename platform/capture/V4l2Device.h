#pragma once
// The calls V4l2Source makes on a V4L2 device, behind one interface so the
// source can be driven by a scripted camera in the tests. The program uses
// libv4l2's: it opens the node, converts the camera's own pixel formats to
// RGB24 and emulates read() where the driver has only streaming. Every call
// reports failure as the system call it stands for does: -1 (MAP_FAILED
// for Map) with errno set.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::capture {

class V4l2Device {
public:
    virtual ~V4l2Device() = default;

    // A descriptor for the device node at `path`, or -1.
    virtual int Open(const std::string& path, int flags) = 0;
    virtual int Close(int fd) = 0;
    virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
    // Maps a streaming buffer as mmap() does; MAP_FAILED on failure.
    virtual void* Map(size_t length, int prot, int flags, int fd, int64_t offset) = 0;
    virtual int Unmap(void* start, size_t length) = 0;
    // Waits as poll() on the one descriptor: >0 with `revents` set when it is
    // ready, 0 when `timeoutMs` passed, -1 on failure.
    virtual int Poll(int fd, short events, short& revents, int timeoutMs) = 0;
    virtual ssize_t Read(int fd, void* buffer, size_t size) = 0;
};

// The device calls through libv4l2, shared by every source. From the first
// call on, libv4l2's own messages are dropped instead of written to
// standard error.
V4l2Device& Libv4l2Device();

// Open and Ioctl, made again while a signal interrupts them (EINTR).
int OpenRetried(V4l2Device& device, const std::string& path, int flags);
int IoctlRetried(V4l2Device& device, int fd, unsigned long request, void* arg);

}  // namespace platform::capture
