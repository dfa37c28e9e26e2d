/*
 * Plays small YUV4MPEG2 clips from a temporary folder and checks which colours come out and how
 * bad files are reported. The tests encode the fixture's frames with MakeY4m, often damage the
 * bytes, write them to disk and open them, through OpenWritten or directly where the error text or
 * the notes matter. GrabColours then takes one pixel from each grab and ExpectColours compares the
 * list. The source starts again after the last frame, so tests ask for more colours than the clip
 * has frames.
 */
#include "platform/capture/Y4mFileSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "CaptureTestFiles.h"

namespace {

using namespace platform::capture;
using namespace capture_test;

// Three 4x2 frames: solid red, green, blue.
class Y4mFileSourceTest : public ::testing::Test {
protected:
    // In 4:2:0 each frame takes 12 bytes, 8 of luma and 2 for each chroma plane. The tests that
    // cut or pad files rely on that size. Three different primaries make a skipped or repeated
    // frame visible in the list of colours.
    const std::vector<CaptureFrame> frames_ = {SolidFrame(4, 2, 0xFF0000), SolidFrame(4, 2, 0x00FF00),
                                               SolidFrame(4, 2, 0x0000FF)};
    TempFolder folder_;

    // Each call writes to the same clip.y4m, so finish with one source before opening the next. A
    // failed open is recorded here and gives null, which callers must check before they grab.
    std::unique_ptr<CaptureSource> OpenWritten(const std::string& bytes) {
        const std::string path = folder_.Path("clip.y4m");
        WriteFile(path, bytes);
        OpenResult opened = Y4mFileSource::Open(path);
        EXPECT_TRUE(opened) << opened.Error();
        return opened ? std::move(*opened) : nullptr;
    }

    // The colours of the next `count` grabs.
    static std::vector<uint32_t> GrabColours(CaptureSource& source, int count) {
        std::vector<uint32_t> colours;
        CaptureFrame frame;
        for (int i = 0; i < count; ++i) {
            const GrabResult grabbed = source.Grab(frame);
            EXPECT_EQ(grabbed, GrabOutcome::Frame) << grabbed.Error();
            // Pixel (3, 1) is the last of a 4x2 frame, so a picture decoded only in part is likely
            // to show. The odd value stands for an empty frame, where At would have no pixel to
            // read, and keeps one entry per grab.
            colours.push_back(frame.pixels.empty() ? 0xDEAD : frame.At(3, 1));
        }
        return colours;
    }

    // The sizes are asserted first because the loop indexes both lists. A failed assertion leaves
    // only this helper, not the test that called it.
    static void ExpectColours(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            // Eight-bit samples cannot hold each colour exactly: red stored as 81, 90, 240 comes
            // back with a red of about 254.
            EXPECT_TRUE(Near(got[i], want[i], 2)) << "grab " << i << ": " << Hex(got[i]) << " not " << Hex(want[i]);
        }
    }
};

TEST_F(Y4mFileSourceTest, PlaysEveryFrameInOrderAndStartsAgainAfterTheLast) {
    auto source = OpenWritten(MakeY4m(" W4 H2 F25:1 Ip A1:1 C420jpeg XYSCSS=420JPEG XCOLORRANGE=LIMITED", frames_,
                                      Subsampling::S420, false, " Ip XFRAMETAG=1"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Size(), (FrameSize{4, 2}));
    // Seven grabs of three frames make two whole rounds and the start of a third.
    ExpectColours(GrabColours(*source, 7), {0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000});
}

TEST_F(Y4mFileSourceTest, FullRange444FilesKeepTheirColours) {
    auto source = OpenWritten(MakeY4m(" W4 H2 C444 XCOLORRANGE=FULL", frames_, Subsampling::S444, true));
    ASSERT_TRUE(source);
    ExpectColours(GrabColours(*source, 4), {0xFF0000, 0x00FF00, 0x0000FF, 0xFF0000});
}

TEST_F(Y4mFileSourceTest, APartialLastFrameIsSkippedLikeTheEndOfTheFile) {
    std::string bytes = MakeY4m(" W4 H2", frames_, Subsampling::S420);
    bytes.resize(bytes.size() - 3);  // the blue frame loses its last samples
    auto source = OpenWritten(bytes);
    ASSERT_TRUE(source);
    // The blue frame has 9 of its 12 bytes left, so each round gives red and green only.
    ExpectColours(GrabColours(*source, 4), {0xFF0000, 0x00FF00, 0xFF0000, 0x00FF00});

    // Here the cut falls inside the frame header itself, after one whole frame.
    auto cutHeader = OpenWritten(MakeY4m(" W4 H2", {frames_[0]}, Subsampling::S420) + "FRA");
    ASSERT_TRUE(cutHeader);
    ExpectColours(GrabColours(*cutHeader, 2), {0xFF0000, 0xFF0000});
}

TEST_F(Y4mFileSourceTest, FilesWithoutAWholeFirstFrameFailToOpenWithAReason) {
    const std::string stream = MakeY4m(" W4 H2", {frames_[0]}, Subsampling::S420);
    const struct {
        const char* what;
        // A std::string with a given length, since one case starts with a zero byte that would end
        // a C string.
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", "YUV4MPEG2 W4 H2\n"},
        {"cut inside the frame", stream.substr(0, stream.size() - 1)},
        {"cut inside the header", stream.substr(0, 10)},
        {"not YUV4MPEG2", "GIF89a\n" + std::string(100, 'x')},
        {"binary garbage", std::string("\x00\xFF\x13\x37\n\x80", 6) + std::string(64, '\x7F')},
        {"huge size, small file", "YUV4MPEG2 W4096 H4096\nFRAME\n" + std::string(100, '\x80')},
        {"damaged first frame header", "YUV4MPEG2 W4 H2\nFRAMX\n" + std::string(12, '\x80')},
    };
    for (const auto& c : cases) {
        const std::string path = folder_.Path("bad.y4m");
        WriteFile(path, c.bytes);
        const OpenResult opened = Y4mFileSource::Open(path);
        EXPECT_FALSE(opened) << c.what;
        // Whatever the damage, the message has to name the file.
        EXPECT_NE(opened.Error().find(path), std::string::npos) << c.what << ": " << opened.Error();
    }
    const OpenResult missing = Y4mFileSource::Open(folder_.Path("missing.y4m"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("No such file"), std::string::npos) << missing.Error();
    // On Linux a folder can be opened for reading and fails only when it is read, so it is a case
    // apart from the missing file.
    EXPECT_FALSE(Y4mFileSource::Open(folder_.Root())) << "a folder is no YUV4MPEG2 file";
}

TEST_F(Y4mFileSourceTest, ADamagedFrameHeaderIsPassedOverAndTheNextFramePlays) {
    std::string bytes = MakeY4m(" W4 H2", frames_, Subsampling::S420);
    // The inner search finds the first frame header, and the outer one starts just behind it.
    const size_t second = bytes.find("FRAME", bytes.find("FRAME") + 1);
    bytes[second + 1] = 'X';
    const std::string path = folder_.Path("clip.y4m");
    WriteFile(path, bytes);
    std::vector<std::string> told;
    OpenResult opened = Y4mFileSource::Open(
        path, [&told](const std::string& part, const std::string& reason) { told.push_back(part + ": " + reason); });
    ASSERT_TRUE(opened) << opened.Error();
    // Four grabs go round twice and meet the damaged frame once in each round, hence the two equal
    // notes below.
    ExpectColours(GrabColours(**opened, 4), {0xFF0000, 0x0000FF, 0xFF0000, 0x0000FF});
    EXPECT_THAT(told, ::testing::ElementsAre(path + ", frame 2: damaged frame header",
                                             path + ", frame 2: damaged frame header"));
    // Only frames that can be played are counted, so the damaged one of the three is left out.
    EXPECT_EQ(Y4mFileSource::CountFrames(path, {}), 2);
}

TEST_F(Y4mFileSourceTest, AFileWithoutOneWholeFrameIsOneFailure) {
    std::string bytes = MakeY4m(" W4 H2", frames_, Subsampling::S420);
    // Each header is spoiled in turn, and the search goes on from the byte after it until none is
    // left.
    for (size_t at = bytes.find("FRAME"); at != std::string::npos; at = bytes.find("FRAME", at + 1)) bytes[at] = 'X';
    const std::string path = folder_.Path("clip.y4m");
    WriteFile(path, bytes);
    const OpenResult opened = Y4mFileSource::Open(path);
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.Error(), path + ": holds no whole frame the program reads");

    WriteFile(path, "P6 4 2 255\n" + std::string(24, 'x'));
    EXPECT_EQ(Y4mFileSource::Open(path).Error(), path + ": not a YUV4MPEG2 video");
}

TEST_F(Y4mFileSourceTest, AFileEmptiedWhileOpenFailsTheGrabInsteadOfLooping) {
    auto source = OpenWritten(MakeY4m(" W4 H2", frames_, Subsampling::S420));
    ASSERT_TRUE(source);
    CaptureFrame frame;
    EXPECT_EQ(source->Grab(frame), GrabOutcome::Frame);
    // "YUV4MPEG2 W4 H2" and its newline are 16 bytes, so the header stays valid while no frame is
    // left to go back to.
    std::filesystem::resize_file(folder_.Path("clip.y4m"), 16);  // just the header line
    GrabResult status = GrabOutcome::Frame;
    // The source may still deliver frames it had read before the cut, so a few are allowed. The
    // limit of four lets the test end even if the grabs never fail.
    for (int i = 0; i < 4 && status == GrabOutcome::Frame; ++i) {
        status = source->Grab(frame);
    }
    EXPECT_FALSE(status);
}

}  // namespace
