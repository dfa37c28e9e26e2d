// cameras: the capture devices as the program numbers them, with what each
// camera offers and why the others are left out, on scripted cameras; and
// the text for a machine without any.
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "ToolTestSupport.h"
#include "tests/platform/capture/CaptureTestFiles.h"
#include "tests/platform/capture/FakeCameraSet.h"
#include "tool/CamerasCommand.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace camerasCommand_test {

namespace {

using namespace capture_test;
using platform::capture::CaptureEnvironment;
using tool_test::Lines;

// The status starts at -1, which no test here expects.
struct Listed {
    int status = -1;
    Lines out;
    std::string err;
};

// Blank lines inside the output are kept as empty strings, while the line break at its end adds no
// extra entry. The expected lists rely on both.
Listed List(const CaptureEnvironment& env, const std::vector<std::string>& args = {}) {
    std::ostringstream out, err;
    Listed listed;
    listed.status = tool::Cameras(args, out, err, env);
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) listed.out.push_back(line);
    listed.err = err.str();
    return listed;
}

// Leaves the other fields of the script at their defaults; tests change the card, driver or
// capabilities afterwards.
FakeCameraScript CameraOf(uint32_t pixelFormat, std::vector<FrameSize> sizes) {
    FakeCameraScript script;
    script.formats = {FakeFormat{pixelFormat, std::move(sizes), std::nullopt}};
    return script;
}

class Cameras : public ::testing::Test {
protected:
    // `list` takes the place of VEVIDADIDO_CAPTURE, empty for no entry. The result points to
    // `set`, so it is for use within the test.
    CaptureEnvironment Env(const std::string& list = "") { return {list, dev.Root(), &set}; }

    // Video files are kept apart from the device folder, so that one holds nothing but camera
    // nodes.
    TempFolder files;
    TempFolder dev;
    FakeCameraSet set;
};

// The listed file takes number 0 and the working camera 1. The two nodes that cannot be used get a
// dash instead of a number, so they do not shift the numbering.
TEST_F(Cameras, ListsTheDevicesInTheProgramsOrderWithWhatEachOffersAndWhyOthersAreLeftOut) {
    FakeCameraScript desk = CameraOf(V4L2_PIX_FMT_YUYV, {{640, 480}, {320, 240}});
    desk.card = "Desk Camera";
    desk.driver = "uvcvideo";
    // The range is given as least, greatest and step, widths first and then heights, and is
    // printed as 160x120 to 1280x720 in steps of 16x8.
    desk.formats.push_back(FakeFormat{V4L2_PIX_FMT_MJPEG, {}, v4l2_frmsize_stepwise{160, 1280, 16, 120, 720, 8}});
    set.Add(dev.Path("video0"), desk);
    FakeCameraScript metadata = CameraOf(V4L2_PIX_FMT_YUYV, {{640, 480}});
    // Without the video capture capability the node is left out, although it offers a picture
    // format.
    metadata.capabilities = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
    set.Add(dev.Path("video1"), metadata);
    set.Add(dev.Path("video2"), CameraOf(V4L2_PIX_FMT_YUYV, {{640, 480}})).FailNext(FakeV4l2Device::kOpen, EACCES, 10);
    const std::string clip = files.Path("clip.y4m");
    WriteFile(clip, MakeY4m(" W4 H2", {SolidFrame(4, 2, 0xFFFFFF)}, Subsampling::S420));

    const Listed listed = List(Env(clip));
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.err, "");
    const Lines expected{
        "Capture devices in the order the program numbers them:",
        "",
        "0  " + clip + "  (the program opens this one)",
        "   a YUV4MPEG2 video file",
        "1  " + dev.Path("video0"),
        "   card: Desk Camera",
        "   driver: uvcvideo 6.1.0",
        "   YUYV (YUYV 4:2:2): 640x480, 320x240",
        "   MJPG (Motion-JPEG): 160x120 to 1280x720 in steps of 16x8",
        "-  " + dev.Path("video1") +
            ": not a capture node (webcams often add a metadata or output node beside the picture one)",
        "-  " + dev.Path("video2") +
            ": no permission; add yourself to the video group: sudo adduser $USER video, then log in again",
    };
    EXPECT_EQ(listed.out, expected);
}

// Finding no device is an answer and not an error, hence status 0.
TEST_F(Cameras, WithoutAnyDeviceItSaysSoAndHowToUseAFileAndExitsZero) {
    const Listed listed = List(Env());
    EXPECT_EQ(listed.status, 0);
    // An assertion, because the first and last lines are taken below and an empty list has
    // neither.
    ASSERT_FALSE(listed.out.empty());
    EXPECT_EQ(listed.out[0],
              "No capture device: nothing at " + dev.Root() + "/video* and no VEVIDADIDO_CAPTURE entry.");
    EXPECT_EQ(listed.out.back(), "    VEVIDADIDO_CAPTURE=/path/to/shapes.y4m vevidadido");
}

// Both kinds of source fail here, a listed file that does not exist and a busy node. No number is
// given out, the file still comes first, and the closing sentence appears because nothing usable
// is left. The status stays 0.
TEST_F(Cameras, OnlyDevicesItCannotUseAreListedWithTheWordThatNoneCanBeUsed) {
    set.Add(dev.Path("video0"), CameraOf(V4L2_PIX_FMT_YUYV, {{640, 480}})).FailNext(FakeV4l2Device::kOpen, EBUSY, 10);
    const std::string missing = files.Path("gone.y4m");
    const Listed listed = List(Env(missing));
    EXPECT_EQ(listed.status, 0);
    const Lines expected{
        "Capture devices in the order the program numbers them:",
        "",
        "-  " + missing + ": does not exist",
        "-  " + dev.Path("video0") + ": another program is using it",
        "",
        "None of them can be used: the program would show an empty preview.",
    };
    EXPECT_EQ(listed.out, expected);
}

}  // namespace

}  // namespace camerasCommand_test
