#include "platform/capture/PpmFolderSource.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "CaptureTestFiles.h"

namespace {

using namespace platform::capture;
using namespace capture_test;

class PpmFolderSourceTest : public ::testing::Test {
protected:
    TempFolder folder_;

    void WritePicture(const std::string& name, uint32_t colour, int width = 3, int height = 2) {
        WriteFile(folder_.Path(name), MakePpm(SolidFrame(width, height, colour)));
    }

    static uint32_t NextColour(CaptureSource& source) {
        CaptureFrame frame;
        const GrabResult grabbed = source.Grab(frame);
        EXPECT_EQ(grabbed, GrabOutcome::Frame) << grabbed.Error();
        return frame.pixels.empty() ? 0xDEAD : frame.At(2, 1);
    }
};

TEST_F(PpmFolderSourceTest, PlaysThePicturesInNameOrderAndIgnoresOtherFiles) {
    WritePicture("frame10.ppm", 0x0000FF);
    WritePicture("frame02.PPM", 0x00FF00);
    WritePicture("frame01.ppm", 0xFF0000);
    WritePicture("frame03.pnm", 0xFFFFFF);
    WriteFile(folder_.Path("notes.txt"), "not a picture");
    WriteFile(folder_.Path("frame00.ppm.bak"), "not a picture either");
    std::filesystem::create_directory(folder_.Path("sub.ppm"));

    OpenResult opened = PpmFolderSource::Open(folder_.Root());
    ASSERT_TRUE(opened) << opened.Error();
    CaptureSource& source = *opened.Value();
    EXPECT_EQ(source.Size(), (FrameSize{3, 2}));
    const uint32_t expected[] = {0xFF0000, 0x00FF00, 0xFFFFFF, 0x0000FF, 0xFF0000, 0x00FF00};
    for (uint32_t colour : expected) {
        EXPECT_EQ(NextColour(source), colour);
    }
}

TEST_F(PpmFolderSourceTest, FoldersWithoutAReadableFirstPictureFailToOpen) {
    OpenResult empty = PpmFolderSource::Open(folder_.Root());
    EXPECT_FALSE(empty);
    EXPECT_NE(empty.Error().find("no PPM pictures"), std::string::npos) << empty.Error();

    EXPECT_FALSE(PpmFolderSource::Open(folder_.Path("missing")));

    WriteFile(folder_.Path("a.ppm"), "P6 3 2 255\n" + std::string(5, 'x'));
    WritePicture("b.ppm", 0xFF0000);
    OpenResult truncated = PpmFolderSource::Open(folder_.Root());
    EXPECT_FALSE(truncated);
    EXPECT_NE(truncated.Error().find("a.ppm"), std::string::npos) << truncated.Error();
}

TEST_F(PpmFolderSourceTest, APictureThatVanishesOrChangesSizeFailsTheGrab) {
    WritePicture("a.ppm", 0xFF0000);
    WritePicture("b.ppm", 0x00FF00);
    OpenResult opened = PpmFolderSource::Open(folder_.Root());
    ASSERT_TRUE(opened) << opened.Error();
    CaptureFrame frame;
    EXPECT_EQ(opened.Value()->Grab(frame), GrabOutcome::Frame);
    std::filesystem::remove(folder_.Path("b.ppm"));
    const GrabResult failed = opened.Value()->Grab(frame);
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.Error().find("b.ppm"), std::string::npos) << failed.Error();

    WritePicture("b.ppm", 0x00FF00, 4, 2);
    OpenResult again = PpmFolderSource::Open(folder_.Root());
    ASSERT_TRUE(again) << again.Error();
    EXPECT_EQ(again.Value()->Grab(frame), GrabOutcome::Frame);
    EXPECT_FALSE(again.Value()->Grab(frame));
}

}  // namespace
