// The fake camera's own checks, which the V4L2 tests lean on: it notices
// descriptors and mappings left behind and calls a real device refuses,
// and its waits move its own clock.
#include "FakeV4l2Device.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mman.h>

namespace {

using namespace capture_test;

// The tests open the script's default path, and one full frame in this only format and size is 32
// * 16 * 3 = 1536 bytes.
FakeCameraScript Camera() {
    FakeCameraScript script;
    script.formats = {FakeFormat{V4L2_PIX_FMT_RGB24, {{32, 16}}, std::nullopt}};
    return script;
}

TEST(FakeCamera, NoticesWhatIsLeftOpenOrMappedAndCallsARealDeviceRefuses) {
    FakeV4l2Device camera(Camera());
    const int fd = camera.Open("/dev/video0", O_RDWR | O_NONBLOCK);
    // A second descriptor on the same node, so the count has to fall by one for each close further
    // down.
    const int other = camera.Open("/dev/video0", O_RDWR | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    ASSERT_GE(other, 0);
    EXPECT_EQ(camera.OpenDescriptors(), 2);

    // Buffers must be granted before one can be queried, and the query fills in the length and
    // offset that Map needs. The zeroed struct asks about buffer 0.
    v4l2_requestbuffers request{};
    request.count = 2;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    ASSERT_EQ(camera.Ioctl(fd, VIDIOC_REQBUFS, &request), 0);
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    ASSERT_EQ(camera.Ioctl(fd, VIDIOC_QUERYBUF, &buffer), 0);
    void* start = camera.Map(buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buffer.m.offset);
    ASSERT_NE(start, MAP_FAILED);
    EXPECT_EQ(camera.LiveMappings(), 1);
    EXPECT_THAT(camera.Misuse(), ::testing::IsEmpty());

    ASSERT_EQ(camera.Ioctl(fd, VIDIOC_QBUF, &buffer), 0);
    EXPECT_EQ(camera.Ioctl(fd, VIDIOC_QBUF, &buffer), -1) << "queued twice";
    // Descriptors count up from 100, so this one was never handed out.
    EXPECT_EQ(camera.Close(fd + 1000), -1);
    // One byte past the start, where no mapping begins; the real one stays live.
    EXPECT_EQ(camera.Unmap(static_cast<char*>(start) + 1, buffer.length), -1);
    // One note for each refused call: the second queueing, the close and the unmap.
    EXPECT_EQ(camera.Misuse().size(), 3u);

    EXPECT_EQ(camera.Close(fd), 0);
    EXPECT_EQ(camera.Close(other), 0);
    EXPECT_EQ(camera.OpenDescriptors(), 0);
    EXPECT_EQ(camera.LiveMappings(), 1) << "closing leaves the mapping";
    // Unmap takes no descriptor, so it still works after both closes.
    EXPECT_EQ(camera.Unmap(start, buffer.length), 0);
    EXPECT_EQ(camera.LiveMappings(), 0);
}

TEST(FakeCamera, AWaitForNothingMovesTheFakesClockByItsTimeout) {
    FakeV4l2Device camera(Camera());
    const int fd = camera.Open("/dev/video0", O_RDWR | O_NONBLOCK);
    const auto start = camera.Now();
    short revents = 0;
    EXPECT_EQ(camera.Poll(fd, POLLIN, revents, 700), 0);
    EXPECT_EQ(camera.Poll(fd, POLLIN, revents, 300), 0);
    EXPECT_EQ(camera.Now() - start, std::chrono::seconds(1));
    EXPECT_EQ(camera.PollTimeouts(), (std::vector<int>{700, 300}));
    // Held back until a wait finds nothing ready, so the next Poll delivers it and returns 1
    // without using its 300 ms: the clock stays at 700 + 300 ms.
    camera.Queue({std::vector<uint8_t>(32 * 16 * 3, 1)});
    EXPECT_EQ(camera.Poll(fd, POLLIN, revents, 300), 1);
    EXPECT_EQ(revents, POLLIN);
    EXPECT_EQ(camera.Now() - start, std::chrono::seconds(1));
    camera.Close(fd);
}

}  // namespace
