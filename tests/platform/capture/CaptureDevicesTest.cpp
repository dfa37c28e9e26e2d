// The driver list with cameras in it: device nodes among the
// VEVIDADIDO_CAPTURE entries keep their place, a camera found twice is
// listed once, the devices the program cannot use are reported with a
// reason, and a usable camera's own formats and sizes are collected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "CaptureTestFiles.h"
#include "FakeCameraRig.h"
#include "FakeCameraSet.h"
#include "platform/capture/CaptureDrivers.h"

namespace {

using namespace platform::capture;
using namespace capture_test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Every fake camera here starts from this YUYV script with two sizes and differs in its card name.
// It is returned by value, so a test can change its capabilities or formats before adding it.
FakeCameraScript Camera(const std::string& card) {
    FakeCameraScript script = CameraOf(V4L2_PIX_FMT_YUYV, {{640, 480}, {320, 240}});
    script.card = card;
    return script;
}

// Probing runs against a temporary device folder and a set of fake cameras, and Env() joins the
// two into the environment under test.
class CaptureDevices : public ::testing::Test {
protected:
    // The environment holds a pointer to cameras_, so it must not outlive the fixture.
    CaptureEnvironment Env(const std::string& list = "") const { return {list, dev_.Root(), &cameras_}; }
    std::string Node(const std::string& name) const { return dev_.Path(name); }

    std::vector<std::string> UsablePaths(const CaptureDeviceReport& report) const {
        std::vector<std::string> paths;
        for (const CaptureDevice& d : report.usable) paths.push_back(d.driver.path);
        return paths;
    }
    // Keeps path and problem but drops the reason text, so that a whole list can be compared by
    // value.
    std::vector<std::pair<std::string, CaptureProblem>> LeftOut(const CaptureDeviceReport& report) const {
        std::vector<std::pair<std::string, CaptureProblem>> left;
        for (const LeftOutDevice& d : report.leftOut) left.emplace_back(d.path, d.problem);
        return left;
    }

    TempFolder files_;
    TempFolder dev_;
    // Mutable because the const Env() hands out a non-const pointer to it.
    mutable FakeCameraSet cameras_;
};

// Both cameras are named in the list and also have nodes in the device folder, so the scan after
// the entries meets each a second time and must add neither.
TEST_F(CaptureDevices, EntriesComeFirstInTheirOrderAndACameraFoundAgainByTheScanIsListedOnce) {
    FakeV4l2Device& front = cameras_.Add(Node("video0"), Camera("Front"));
    FakeV4l2Device& back = cameras_.Add(Node("video2"), Camera("Back"));
    const std::string byId = files_.Path("v4l/by-id/usb-Back-video-index0");
    // The link lies outside the device folder and shares no text with video2, so comparing path
    // strings would not reveal the duplicate.
    cameras_.Link(byId, back);
    const std::string clip = files_.Path("clip.y4m");
    WriteFile(clip, MakeY4m(" W4 H2", {SolidFrame(4, 2, 0xFFFFFF)}, Subsampling::S420));
    const std::string missing = files_.Path("missing.y4m");

    // Of the four entries the missing one takes no number: the clip is driver 0, the by-id link 1
    // and video0 2.
    const CaptureEnvironment env = Env(clip + ":" + byId + ":" + missing + ":" + Node("video0"));
    const CaptureDeviceReport report = ListCaptureDevices(env);
    EXPECT_THAT(UsablePaths(report), ElementsAre(clip, byId, Node("video0")));
    EXPECT_THAT(LeftOut(report), ElementsAre(std::pair{missing, CaptureProblem::Missing}));
    EXPECT_EQ(report.usable[1].driver.kind, CaptureDriverKind::V4l2Device);
    EXPECT_EQ(report.usable[1].card, "Back");
    // The camera keeps the path it was listed under; the description names the link, not video2.
    EXPECT_EQ(report.usable[1].driver.description, "Back (" + byId + ")");

    // The program's numbering is the same list.
    std::vector<std::string> drivers;
    for (const CaptureDriver& d : ListCaptureDrivers(env)) drivers.push_back(d.path);
    EXPECT_EQ(drivers, UsablePaths(report));
    EXPECT_EQ(CaptureDriverAt(2, env)->path, Node("video0"));

    // Probing opens and closes: nothing stays open.
    for (const FakeV4l2Device* camera : {&front, &back}) {
        EXPECT_EQ(camera->OpenDescriptors(), 0);
        EXPECT_THAT(camera->Misuse(), ::testing::IsEmpty());
    }
}

// What survives a replug: a camera's by-id name where a link in the device
// folder's v4l/by-id names it, else its bus info and card; a recording's
// path. Found again by it under another node.
TEST_F(CaptureDevices, ACameraIsKnownByItsByIdNameElseByItsBusAndCardAndFoundByItUnderAnyNode) {
    FakeV4l2Device& linked = cameras_.Add(Node("video0"), Camera("Front"));
    FakeV4l2Device& plain = cameras_.Add(Node("video1"), Camera("Back"));
    cameras_.Link(Node("v4l/by-id/usb-Front-video-index0"), linked);
    const std::string clip = files_.Path("clip.y4m");
    WriteFile(clip, MakeY4m(" W4 H2", {SolidFrame(4, 2, 0xFFFFFF)}, Subsampling::S420));

    // The clip comes first as a list entry, then video0 and video1 from the scan, which fixes the
    // order of the identities below.
    const CaptureDeviceReport report = ListCaptureDevices(Env(clip), false);
    std::vector<std::string> identities;
    for (const CaptureDevice& d : report.usable) identities.push_back(d.identity);
    EXPECT_THAT(identities, ElementsAre(clip, "by-id usb-Front-video-index0", "bus usb-fake-2, Back"));

    // Looking while the camera is gone shows that an identity matches only a camera that is
    // present; the later match then has to come from the new node.
    cameras_.Unplug(plain);
    EXPECT_THAT(FindCaptureDevice(Env(), "bus usb-fake-2, Back").usable, ::testing::IsEmpty());
    cameras_.Replug(plain, Node("video5"));
    EXPECT_THAT(UsablePaths(FindCaptureDevice(Env(), "bus usb-fake-2, Back")), ElementsAre(Node("video5")));
    cameras_.Unplug(linked);
    // The link was made once, before the replug, and still has to lead to the camera at video3.
    // The path found is the node, not the link.
    cameras_.Replug(linked, Node("video3"));
    EXPECT_THAT(UsablePaths(FindCaptureDevice(Env(), "by-id usb-Front-video-index0")), ElementsAre(Node("video3")));
}

TEST_F(CaptureDevices, DevicesTheProgramCannotUseAreLeftOutWithTheReason) {
    struct Case {
        std::string what;
        // Zero means that no call fails, and only the capabilities make the device unusable.
        unsigned long call;  // fails on every try
        int err;
        uint32_t capabilities;
        CaptureProblem problem;
        std::string reason;
    };
    const uint32_t capture = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    const std::string group = "add yourself to the video group: sudo adduser $USER video, then log in again";
    const Case cases[] = {
        {"no permission", FakeV4l2Device::kOpen, EACCES, capture, CaptureProblem::NoPermission, group},
        {"not permitted", FakeV4l2Device::kOpen, EPERM, capture, CaptureProblem::NoPermission, group},
        {"busy", FakeV4l2Device::kOpen, EBUSY, capture, CaptureProblem::Busy, "another program is using it"},
        {"busy when asked", VIDIOC_QUERYCAP, EBUSY, capture, CaptureProblem::Busy, "another program is using it"},
        {"broken", FakeV4l2Device::kOpen, EIO, capture, CaptureProblem::CannotOpen, std::strerror(EIO)},
        {"no V4L2", VIDIOC_QUERYCAP, ENOTTY, capture, CaptureProblem::NotV4l2, "not a V4L2 video device"},
        {"metadata node", 0, 0, V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING, CaptureProblem::NotCapture,
         "not a capture node"},
        {"output node", 0, 0, V4L2_CAP_VIDEO_OUTPUT | V4L2_CAP_STREAMING, CaptureProblem::NotCapture,
         "not a capture node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder and set, which shadow nothing of the fixture's and keep
        // one case's odd camera out of the next case's report.
        TempFolder dev;
        FakeCameraSet set;
        FakeCameraScript script = Camera("Odd");
        script.capabilities = c.capabilities;
        FakeV4l2Device& odd = set.Add(dev.Path("video0"), script);
        FakeV4l2Device& good = set.Add(dev.Path("video1"), Camera("Good"));
        // The high count keeps the failure in place if the probe tries the call again; a single
        // failure could be hidden by a retry.
        if (c.call) odd.FailNext(c.call, c.err, 100);

        const CaptureEnvironment env{"", dev.Root(), &set};
        const CaptureDeviceReport report = ListCaptureDevices(env);
        // Must hold before leftOut[0] is read. A failure here ends the whole test, so the cases
        // after it do not run.
        ASSERT_EQ(report.leftOut.size(), 1u);
        EXPECT_EQ(report.leftOut[0].path, dev.Path("video0"));
        EXPECT_EQ(report.leftOut[0].problem, c.problem);
        EXPECT_THAT(report.leftOut[0].reason, HasSubstr(c.reason));
        // The usable camera behind it moves up to driver 0.
        EXPECT_THAT(UsablePaths(report), ElementsAre(dev.Path("video1")));
        // A node that opened and was rejected afterwards, as when VIDIOC_QUERYCAP fails, has to be
        // closed too.
        EXPECT_EQ(odd.OpenDescriptors() + good.OpenDescriptors(), 0);
    }
}

// The metadata node between two cameras makes node numbers and driver numbers differ: video2 is
// driver 1. Each look-up is compared with the full listing made up front.
TEST_F(CaptureDevices, ALookUpListsOnlyAsFarAsTheDriverAskedForAndOpensNoNodeAfterIt) {
    FakeCameraScript meta = Camera("Front metadata");
    meta.capabilities = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
    cameras_.Add(Node("video0"), Camera("Front"));
    cameras_.Add(Node("video1"), meta);
    cameras_.Add(Node("video2"), Camera("Back"));
    const std::vector<std::string> nodes{Node("video0"), Node("video1"), Node("video2")};
    const CaptureDeviceReport full = ListCaptureDevices(Env(), false);
    struct Case {
        int index;
        size_t probed;  // nodes opened, in order
        bool found;
    };
    // Index 0 stops after video0. Index 1 has to pass the metadata node and opens all three.
    // Indexes 2 and -1 match nothing, so the search runs through every node before giving up.
    for (const Case& c : {Case{0, 1, true}, Case{1, 3, true}, Case{2, 3, false}, Case{-1, 3, false}}) {
        SCOPED_TRACE(c.index);
        std::vector<int> before;
        // The full listing and earlier rounds have opened these nodes already, so only the
        // difference from this count belongs to the look-up.
        for (const std::string& node : nodes) before.push_back(cameras_.OpenAttempts(node));
        const CaptureDeviceReport report = LookUpCaptureDevice(Env(), c.index);
        for (size_t i = 0; i < nodes.size(); ++i) {
            // Expects exactly one open for each node reached, which also rules out a second probe
            // of the same node.
            EXPECT_EQ(cameras_.OpenAttempts(nodes[i]) - before[i], i < c.probed ? 1 : 0) << nodes[i];
        }
        // The same numbering as the whole list, and the same reasons.
        ASSERT_LE(report.usable.size(), full.usable.size());
        for (size_t i = 0; i < report.usable.size(); ++i) {
            EXPECT_EQ(report.usable[i].driver.path, full.usable[i].driver.path);
        }
        // A hit ends the list at the driver asked for, so index 1 gives two usable devices; a miss
        // gives all that the full listing has.
        EXPECT_EQ(report.usable.size(), c.found ? size_t(c.index) + 1 : full.usable.size());
        // The device left out is the second node, so it is reported only when the look-up gets
        // past the first.
        EXPECT_EQ(LeftOut(report).size(), c.probed > 1 ? 1u : 0u);
        // This opens nodes as well, so it has to come after the counts are compared; the next
        // round takes a fresh starting count.
        EXPECT_EQ(CaptureDriverAt(c.index, Env()).has_value(), c.found);
    }
}

TEST_F(CaptureDevices, AUsableCameraListsItsOwnFormatsAndSizesNotTheConvertedOnes) {
    FakeCameraScript script = Camera("Desk Camera");
    script.driver = "uvcvideo";
    // The fields run minimum, maximum and step for the width, then the same for the height: 160 to
    // 1280 by 16 and 120 to 720 by 8.
    v4l2_frmsize_stepwise range{160, 1280, 16, 120, 720, 8};
    script.formats.push_back(FakeFormat{V4L2_PIX_FMT_MJPEG, {}, range});
    cameras_.Add(Node("video0"), script);

    const CaptureDeviceReport report = ListCaptureDevices(Env());
    ASSERT_EQ(report.usable.size(), 1u);
    const CaptureDevice& camera = report.usable[0];
    EXPECT_EQ(camera.card, "Desk Camera");
    EXPECT_EQ(camera.driverName, "uvcvideo");
    ASSERT_EQ(camera.formats.size(), 2u) << "libv4l2's RGB and YUV conversions are no formats of the camera";
    EXPECT_EQ(camera.formats[0].name, "YUYV");
    EXPECT_EQ(camera.formats[0].description, "YUYV 4:2:2");
    ASSERT_EQ(camera.formats[0].sizes.size(), 2u);
    // Fixed sizes are reported through the same range fields as stepped ones: 640x480 is checked
    // by its minimum width, 320x240 by its maximum height.
    EXPECT_EQ(camera.formats[0].sizes[0].minWidth, 640);
    EXPECT_EQ(camera.formats[0].sizes[1].maxHeight, 240);
    EXPECT_EQ(camera.formats[1].name, "MJPG");
    ASSERT_EQ(camera.formats[1].sizes.size(), 1u);
    const FrameSizeRange& r = camera.formats[1].sizes[0];
    EXPECT_EQ((std::vector<int>{r.minWidth, r.maxWidth, r.stepWidth, r.minHeight, r.maxHeight, r.stepHeight}),
              (std::vector<int>{160, 1280, 16, 120, 720, 8}));
}

TEST_F(CaptureDevices, TheDriverListAsksNoFormatsAndOpensAListedCameraThroughTheEnvironmentsDevice) {
    FakeV4l2Device& camera = cameras_.Add(Node("video0"), CameraOf(V4L2_PIX_FMT_RGB24, {{176, 144}}));
    // The three channels differ, so a swap of red and blue would show in the pixel read back
    // below.
    camera.Queue(Rgb24Picture(176, 144, [](int, int) { return 0x123456u; }));
    ASSERT_EQ(ListCaptureDrivers(Env()).size(), 1u);
    // Has to be checked before the driver is opened, since the count should cover the listing
    // alone.
    EXPECT_EQ(camera.Calls(VIDIOC_ENUM_FMT), 0);

    OpenResult opened = OpenCaptureDriver(0, {176, 144}, Env());
    ASSERT_TRUE(opened) << opened.Error();
    CaptureFrame frame;
    ASSERT_EQ(opened.Value()->Grab(frame), GrabOutcome::Frame);
    EXPECT_EQ(frame.At(5, 5), 0x123456u);
    // The source is destroyed first because it holds the descriptor and the buffer mappings while
    // it lives; the two counts below check that both are given back.
    opened.Value().reset();
    EXPECT_EQ(camera.OpenDescriptors(), 0);
    EXPECT_EQ(camera.LiveMappings(), 0);
}

}  // namespace
