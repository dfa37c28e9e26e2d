/*
 * Checks how capture drivers are found, numbered and opened when the sources are recordings and
 * picture folders. The first tests take the steps alone: splitting the list variable and scanning
 * a device folder for video nodes. The fixture then builds a real clip and a real frame folder,
 * and its tests pass them through listing, look-up by index, opening and grabbing. The last test
 * reads the settings from the process environment, which the whole test program shares.
 */
#include "platform/capture/CaptureDrivers.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "CaptureTestFiles.h"

namespace {

using namespace platform::capture;
using namespace capture_test;

TEST(CaptureDrivers, TheListVariableSplitsAtColonsAndDropsEmptyEntries) {
    const struct {
        std::string list;
        std::vector<std::string> entries;
    } cases[] = {
        {"", {}},
        {":", {}},
        {":::", {}},
        {"/a.y4m", {"/a.y4m"}},
        {"/a.y4m:/frames", {"/a.y4m", "/frames"}},
        {":/a.y4m::/frames:", {"/a.y4m", "/frames"}},
        {"rel/clip.y4m:/b c/d e", {"rel/clip.y4m", "/b c/d e"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCaptureList(c.list), c.entries) << "\"" << c.list << "\"";
    }
}

// The names are written out of order, and video10 would sort before video2 as text. Names without
// a number, or with anything after it, are not nodes; a missing folder gives an empty list.
TEST(CaptureDrivers, VideoNodesAreListedInNumericOrder) {
    TempFolder dev;
    for (const char* name : {"video10", "video2", "video0", "video", "videox", "video1a", "vbi0", "media0"}) {
        WriteFile(dev.Path(name), "");
    }
    EXPECT_EQ(V4l2DeviceNodes(dev.Root()),
              (std::vector<std::string>{dev.Path("video0"), dev.Path("video2"), dev.Path("video10")}));
    EXPECT_TRUE(V4l2DeviceNodes(dev.Path("missing")).empty());
}

class CaptureDriverListTest : public ::testing::Test {
protected:
    TempFolder files_;
    TempFolder dev_;
    // Initialised from files_, so it must stay declared after it.
    std::string clip_ = files_.Path("clip.y4m");
    std::string frames_ = files_.Path("frames");

    void SetUp() override {
        WriteFile(clip_, MakeY4m(" W4 H2", {SolidFrame(4, 2, 0xFFFFFF)}, Subsampling::S420));
        std::filesystem::create_directory(frames_);
        WriteFile(frames_ + "/0001.ppm", MakePpm(SolidFrame(3, 3, 0x00FF00)));
        // Nodes named like capture devices that are plain files: none of
        // them may be listed.
        WriteFile(dev_.Path("video0"), "");
        WriteFile(dev_.Path("video1"), "");
    }

    CaptureEnvironment Env(const std::string& list) const { return {list, dev_.Root()}; }
};

TEST_F(CaptureDriverListTest, FileSourcesComeFirstInListOrderAndMissingPathsAreLeftOut) {
    // Empty entries and the missing file take no number, so the folder becomes driver 0 and the
    // clip driver 1.
    const auto drivers = ListCaptureDrivers(Env(":" + files_.Path("nope.y4m") + ":" + frames_ + "::" + clip_ + ":"));
    ASSERT_EQ(drivers.size(), 2u);
    EXPECT_EQ(drivers[0].kind, CaptureDriverKind::PpmFolder);
    EXPECT_EQ(drivers[0].path, frames_);
    EXPECT_NE(drivers[0].description.find(frames_), std::string::npos);
    EXPECT_EQ(drivers[1].kind, CaptureDriverKind::Y4mFile);
    EXPECT_EQ(drivers[1].path, clip_);

    EXPECT_TRUE(ListCaptureDrivers(Env("")).empty()) << "plain files named video<N> are no capture devices";
    EXPECT_FALSE(CaptureDriverAt(0, Env("")));
    EXPECT_EQ(CaptureDriverAt(1, Env(clip_ + ":" + frames_))->path, frames_);
    EXPECT_FALSE(CaptureDriverAt(2, Env(clip_ + ":" + frames_)));
    EXPECT_FALSE(CaptureDriverAt(-1, Env(clip_)));
}

TEST_F(CaptureDriverListTest, OpeningByIndexGivesThatSourcesFrames) {
    const CaptureEnvironment env = Env(clip_ + ":" + frames_);
    OpenResult first = OpenCaptureDriver(0, {176, 144}, env);
    ASSERT_TRUE(first) << first.Error();
    // The clip keeps its own 4x2 size although 176x144 was asked for.
    EXPECT_EQ(first.Value()->Size(), (FrameSize{4, 2}));

    OpenResult second = OpenCaptureDriver(1, {176, 144}, env);
    ASSERT_TRUE(second) << second.Error();
    CaptureFrame frame;
    ASSERT_EQ(second.Value()->Grab(frame), GrabOutcome::Frame);
    EXPECT_EQ(frame.At(2, 2), 0x00FF00u);

    const OpenResult none = OpenCaptureDriver(2, {176, 144}, env);
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.Error().empty());
}

TEST_F(CaptureDriverListTest, AListedFileThatIsNoVideoFailsOnlyWhenOpened) {
    const std::string junk = files_.Path("junk.bin");
    WriteFile(junk, "\x01\x02\x03 no video here");
    const CaptureEnvironment env = Env(junk + ":" + clip_);
    // Listing does not look into the file, so the junk still takes number 0 and the clip stays at
    // 1.
    ASSERT_EQ(ListCaptureDrivers(env).size(), 2u);
    EXPECT_FALSE(OpenCaptureDriver(0, {176, 144}, env));
    EXPECT_TRUE(OpenCaptureDriver(1, {176, 144}, env));
}

TEST_F(CaptureDriverListTest, TheProcessEnvironmentSuppliesTheFileList) {
    const char* saved = std::getenv(kCaptureListVariable);
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    setenv(kCaptureListVariable, (clip_ + ":" + frames_).c_str(), 1);
    const CaptureEnvironment env = CaptureEnvironment::FromProcess();
    EXPECT_EQ(env.fileList, clip_ + ":" + frames_);
    EXPECT_EQ(env.deviceFolder, "/dev");
    unsetenv(kCaptureListVariable);
    EXPECT_EQ(CaptureEnvironment::FromProcess().fileList, "");
    // If the variable was unset before, the unsetenv above has already restored that state. The
    // checks in this test are all EXPECT, so a failed one still reaches this point.
    if (saved) {
        setenv(kCaptureListVariable, previous.c_str(), 1);
    }
}

}  // namespace
