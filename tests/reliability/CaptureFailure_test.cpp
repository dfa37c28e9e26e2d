// A camera that goes wrong while the program runs: the file standing in for
// it is cut in the middle of a frame, overwritten with garbage or emptied,
// or ends in a partial frame from the start. The preview turns empty (the
// panel's own white picture shows) and the file is opened again every
// second, and the program goes on sampling, learning, recognising and
// saving. A recording with bad pictures plays its good ones and names each
// bad one once; a file that is no recording at all is one line with advice
// about the file, not about a camera.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "platform/capture/CaptureDiagnostics.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/reliability/KillTesting.h"
#include "tests/reliability/ProgramHarness.h"

using namespace reliability;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

std::string Percent(const std::string& score, const std::string& label) {
    return score + std::string("проц.="_cp) + label;
}

std::string Garbage(std::size_t size) {
    std::mt19937 random(3);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = char(random() % 256);
    return bytes;
}

TEST(CaptureFailure, TheProgramKeepsSamplingLearningAndSavingWhenTheCameraFails) {
    const std::string twoFrames = DarkLeftFrames(2, 88);
    const std::size_t frameBytes = (twoFrames.size() - twoFrames.find('\n') - 1) / 2;
    const std::string header = twoFrames.substr(0, twoFrames.find('\n') + 1);
    const struct {
        const char* name;
        std::string video;
        std::function<std::string()> damage;  // the file's new bytes, or none
        // A file that never yields a frame again leaves the empty preview;
        // one that fails at its partial last frame plays its first frame
        // again each time it is opened, so either picture may be sampled.
        bool alwaysEmpty;
    } cases[] = {
        {"cut in the middle of a frame", twoFrames, [&] { return twoFrames.substr(0, header.size() + frameBytes / 2); },
         true},
        {"overwritten with garbage", twoFrames, [&] { return Garbage(twoFrames.size()); }, true},
        {"emptied", twoFrames, [] { return std::string(); }, true},
        {"a partial last frame from the start", twoFrames.substr(0, twoFrames.size() - frameBytes / 3), nullptr, false},
    };
    const std::string emptyPreview(99, '1');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness program(c.video);
        ASSERT_TRUE(program.WaitForResult(Percent("0", "")));
        if (c.damage) WriteRaw(program.VideoPath(), c.damage());
        // A few preview frames and ticks on the damaged file.
        program.Display().RunUntil([] { return false; }, 1000);
        ASSERT_TRUE(program.MainWindowAlive());

        const std::string label = std::string("после"_cp);
        program.RememberAs(label, false);
        ASSERT_TRUE(program.WaitForResult(Percent("99", label))) << program.ResultText();
        program.Click(*program.Root().SaveButton);
        const std::string saved = platform::ReadWholeFile(program.TrainingFile()).value_or("(none)");
        if (c.alwaysEmpty) {
            EXPECT_EQ(saved, label + "=" + emptyPreview + "\r\n");
        } else {
            EXPECT_TRUE(saved == label + "=" + DarkLeftPattern(6) + "\r\n" ||
                        saved == label + "=" + emptyPreview + "\r\n")
                << saved;
        }
    }
}

// A 176 x 144 binary PPM picture with its left `darkColumns` columns black.
std::string DarkLeftPicture(int darkColumns) {
    std::string ppm = "P6 176 144 255\n";
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 176; ++x) ppm += std::string(3, char(x < darkColumns ? 0 : 255));
    return ppm;
}

// The capture layer's lines while it lives.
class CaptureLines {
public:
    CaptureLines() {
        platform::capture::SetCaptureDiagnostics([this](const std::string& line) { lines.push_back(line); });
    }
    ~CaptureLines() { platform::capture::SetCaptureDiagnostics(nullptr); }
    std::vector<std::string> lines;
};

TEST(CaptureFailure, APictureFolderPlaysItsGoodPicturesAndNamesEachBadOneOnce) {
    TempFolder clips;
    WriteRaw(clips.Path("a.ppm"), DarkLeftPicture(88));
    WriteRaw(clips.Path("b.ppm"), DarkLeftPicture(88).substr(0, 1000));  // cut short
    WriteRaw(clips.Path("c.ppm"), Garbage(5000));
    CaptureLines told;
    ProgramHarness program(ProgramHarness::CaptureList{clips.Root()});
    ASSERT_TRUE(program.Display().RunUntil([&] { return told.lines.size() >= 2; }, 5000));

    // Sampling, learning and saving go on over the good picture, round after
    // round of the folder.
    const std::string label = std::string("папка"_cp);
    program.RememberAs(label, false);
    ASSERT_TRUE(program.WaitForResult(Percent("99", label))) << program.ResultText();
    program.Click(*program.Root().SaveButton);
    EXPECT_EQ(platform::ReadWholeFile(program.TrainingFile()).value_or("(none)"),
              label + "=" + DarkLeftPattern(6) + "\r\n");
    EXPECT_THAT(told.lines, ::testing::ElementsAre(HasSubstr(clips.Path("b.ppm") + ": PPM picture is truncated"),
                                                   HasSubstr(clips.Path("c.ppm") + ": not a binary PPM picture")));
    for (const std::string& line : told.lines) EXPECT_THAT(line, HasSubstr("skipped"));
}

TEST(CaptureFailure, ARecordingThatDoesNotPlayIsOneLineWithAdviceAboutTheFile) {
    TempFolder clips;
    WriteRaw(clips.Path("notvideo.y4m"), "P6 176 144 255\n" + std::string(176 * 144 * 3, 'x'));
    std::filesystem::create_directory(clips.Path("empty"));
    std::filesystem::create_directory(clips.Path("ascii"));
    WriteRaw(clips.Path("ascii/a.ppm"), "P3 1 1 255\n0 0 0\n");
    const struct {
        std::string source;
        std::string says;
    } cases[] = {
        {clips.Path("notvideo.y4m"), clips.Path("notvideo.y4m") + ": not a YUV4MPEG2 video"},
        {clips.Path("empty"), clips.Path("empty") + ": holds no picture the program reads (binary PPM, P6"},
        {clips.Path("ascii"), clips.Path("ascii") + ": holds no picture the program reads (binary PPM, P6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        CaptureLines told;
        ProgramHarness program(ProgramHarness::CaptureList{c.source});
        ASSERT_TRUE(program.WaitForResult(Percent("0", "")));
        ASSERT_EQ(told.lines.size(), 1u);
        const std::string& line = told.lines[0];
        EXPECT_THAT(line, HasSubstr("cannot play " + c.says));
        EXPECT_EQ(line.find(c.source + ":"), line.rfind(c.source + ":")) << "the path once: " << line;
        EXPECT_THAT(line, HasSubstr("VEVIDADIDO_CAPTURE"));
        EXPECT_THAT(line, Not(HasSubstr("no other program")));
        EXPECT_THAT(line, Not(HasSubstr("plugged")));
    }
}

}  // namespace
