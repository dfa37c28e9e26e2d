/*
 * Plays folders of PPM pictures as a capture source, using real files. Each test fills its own
 * temporary folder, opens it with PpmFolderSource::Open and then pulls pictures one Grab at a
 * time. The good pictures are each of one colour, so a single pixel tells which of them came.
 * Tests that collect skip notices let the callback write to a local vector by reference; later
 * grabs go on calling it, so the vector must outlive the source.
 */
#include "platform/capture/PpmFolderSource.h"

#include <gmock/gmock.h>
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

    // Reads the bottom right pixel of the default 3x2 picture. The 0xDEAD fallback matches no
    // colour written here, so an empty frame fails the comparison instead of being indexed out of
    // range.
    static uint32_t NextColour(CaptureSource& source) {
        CaptureFrame frame;
        const GrabResult grabbed = source.Grab(frame);
        EXPECT_EQ(grabbed, GrabOutcome::Frame) << grabbed.Error();
        return frame.pixels.empty() ? 0xDEAD : frame.At(2, 1);
    }
};

TEST_F(PpmFolderSourceTest, PlaysThePicturesInNameOrderAndIgnoresOtherFiles) {
    // Written out of name order, so that neither creation order nor luck gives the expected
    // sequence.
    WritePicture("frame10.ppm", 0x0000FF);
    WritePicture("frame02.PPM", 0x00FF00);
    WritePicture("frame01.ppm", 0xFF0000);
    WritePicture("frame03.pnm", 0xFFFFFF);
    WriteFile(folder_.Path("notes.txt"), "not a picture");
    // Sorts before frame01.ppm, so it would show up first if ".ppm" anywhere in the name were
    // enough.
    WriteFile(folder_.Path("frame00.ppm.bak"), "not a picture either");
    std::filesystem::create_directory(folder_.Path("sub.ppm"));

    OpenResult opened = PpmFolderSource::Open(folder_.Root());
    ASSERT_TRUE(opened) << opened.Error();
    CaptureSource& source = *opened.Value();
    EXPECT_EQ(source.Size(), (FrameSize{3, 2}));
    // Four pictures, then the first two again: playing wraps round at the end. Opening has already
    // found the size, yet the first grab still gives frame01.
    const uint32_t expected[] = {0xFF0000, 0x00FF00, 0xFFFFFF, 0x0000FF, 0xFF0000, 0x00FF00};
    for (uint32_t colour : expected) {
        EXPECT_EQ(NextColour(source), colour);
    }
}

TEST_F(PpmFolderSourceTest, AFolderWithoutAGoodPictureIsOneFailure) {
    OpenResult empty = PpmFolderSource::Open(folder_.Root());
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Error(),
              folder_.Root() + ": holds no picture the program reads (binary PPM, P6, named *.ppm or *.pnm)");

    EXPECT_FALSE(PpmFolderSource::Open(folder_.Path("missing")));

    // Six pixels need 18 raster bytes and only 5 follow.
    WriteFile(folder_.Path("a.ppm"), "P6 3 2 255\n" + std::string(5, 'x'));
    WriteFile(folder_.Path("b.ppm"), "P3 3 2 255\n0 0 0\n");
    std::vector<std::string> told;
    OpenResult bad = PpmFolderSource::Open(
        folder_.Root(), [&told](const std::string& part, const std::string&) { told.push_back(part); });
    EXPECT_FALSE(bad);
    // The first bad picture is named with its reason and the rest are only counted: two bad files
    // give "1 more".
    EXPECT_EQ(bad.Error(), folder_.Root() +
                               ": holds no picture the program reads (binary PPM, P6, named *.ppm or *.pnm); " +
                               folder_.Path("a.ppm") + ": PPM picture is truncated (and 1 more that do not read)");
    EXPECT_THAT(told, ::testing::IsEmpty()) << "one failure, no line per picture";
}

TEST_F(PpmFolderSourceTest, BadPicturesArePassedOverAndTheGoodOnesPlayOn) {
    WriteFile(folder_.Path("a.ppm"), "P6 3 2 255\n" + std::string(5, 'x'));  // cut short
    WritePicture("b.ppm", 0xFF0000);
    WriteFile(folder_.Path("c.ppm"), "junk");
    WritePicture("d.ppm", 0x00FF00);
    WritePicture("e.ppm", 0x0000FF, 4, 2);  // another size
    std::vector<std::string> told;
    // Drops the folder, whose path differs from run to run, and keeps the bare file name.
    const SkipNotice tell = [&told](const std::string& part, const std::string& reason) {
        told.push_back(part.substr(part.rfind('/') + 1) + ": " + reason);
    };
    OpenResult opened = PpmFolderSource::Open(folder_.Root(), tell);
    ASSERT_TRUE(opened) << opened.Error();
    EXPECT_EQ(opened.Value()->Size(), (FrameSize{3, 2}));
    // Opening reads only as far as the first good picture, b.ppm, so c.ppm and e.ppm are not
    // reported yet.
    EXPECT_THAT(told, ::testing::ElementsAre("a.ppm: PPM picture is truncated"));
    for (uint32_t colour : {0xFF0000u, 0x00FF00u, 0xFF0000u, 0x00FF00u}) EXPECT_EQ(NextColour(*opened.Value()), colour);
    // The second grab passes c, the third passes e and, after wrapping, a, and the fourth passes c
    // again. Notices are repeated on each round.
    EXPECT_THAT(told, ::testing::ElementsAre(
                          "a.ppm: PPM picture is truncated", "c.ppm: not a binary PPM picture (no \"P6\" signature)",
                          "e.ppm: 4x2 pixels, not the 3x2 of the first picture", "a.ppm: PPM picture is truncated",
                          "c.ppm: not a binary PPM picture (no \"P6\" signature)"));

    told.clear();
    // b and d count; e does not, because its size differs from b's.
    EXPECT_EQ(PpmFolderSource::CountPictures(folder_.Root(), tell), 2);
    EXPECT_EQ(told.size(), 3u) << "each bad picture once in one pass";
}

TEST_F(PpmFolderSourceTest, APictureThatVanishesIsPassedOverAndAnEmptiedFolderFailsTheGrab) {
    WritePicture("a.ppm", 0xFF0000);
    WritePicture("b.ppm", 0x00FF00);
    std::vector<std::string> told;
    OpenResult opened = PpmFolderSource::Open(
        folder_.Root(), [&told](const std::string& part, const std::string&) { told.push_back(part); });
    ASSERT_TRUE(opened) << opened.Error();
    EXPECT_EQ(NextColour(*opened.Value()), 0xFF0000u);
    std::filesystem::remove(folder_.Path("b.ppm"));
    // b.ppm is still expected after its removal, so it is reported once and playing wraps back to
    // a.ppm.
    EXPECT_EQ(NextColour(*opened.Value()), 0xFF0000u);
    EXPECT_THAT(told, ::testing::ElementsAre(folder_.Path("b.ppm")));

    std::filesystem::remove(folder_.Path("a.ppm"));
    CaptureFrame frame;
    // With nothing left to read, the grab has to end in an error instead of going round for ever.
    const GrabResult failed = opened.Value()->Grab(frame);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "none of its pictures reads any more");
}

}  // namespace
