// recognise: recorded frames through the program's preview, sampler and
// store. Frames are made of 16 x 16 blocks, one per cell, so the pattern of
// each frame is known; results are checked against the text a training
// store gives for the same frame line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ToolTestSupport.h"
#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "tests/platform/capture/CaptureTestFiles.h"
#include "tool/EventScope.h"
#include "tool/FrameSource.h"

namespace {

using namespace tool_test;
using capture_test::MakeY4m;
using capture_test::Subsampling;
using platform::capture::CaptureFrame;

using storetest::Cp;

// Five of the eleven columns: taken as the dark part, this gives 45 dark cells and leaves 54
// light.
bool LeftHalf(int x, int) { return x < 5; }

class Recognise : public ::testing::Test {
protected:
    // The stream header takes its size from the first frame, so the list must not be empty and its
    // frames must share one size.
    void WriteY4m(const std::vector<CaptureFrame>& frames, const std::string& name = "frames.y4m") {
        WriteBytes(folder.Path(name), MakeY4m(" W" + std::to_string(frames[0].width) + " H" +
                                                  std::to_string(frames[0].height) + " F5:1 C444",
                                              frames, Subsampling::S444));
    }
    // Numbered from 100, the names keep one length, so sorting them by name gives the frame order
    // for up to 900 pictures.
    void WritePpmFolder(const std::vector<CaptureFrame>& frames) {
        std::filesystem::create_directory(pictures);
        for (size_t i = 0; i < frames.size(); ++i)
            WriteBytes(pictures + "/frame" + std::to_string(100 + i) + ".ppm", capture_test::MakePpm(frames[i]));
    }
    // What the program's store answers for a frame line, given this file.
    std::string StoreAnswer(const std::string& line) { return tool_test::StoreAnswer(file, line); }

    // Declared ahead of the two paths below, whose initialisers call it: members are initialised
    // in the order of their declaration.
    capture_test::TempFolder folder;
    std::string file = folder.Path("Vevidadido.dat");
    std::string pictures = folder.Path("pictures");
};

TEST_F(Recognise, Recognise_ThreeKnownFramesOfAY4mGiveOneLineEach) {
    // The samples agree on the 54 light cells, which scores |2 * 54 - 99| = 9. The half-dark frame
    // therefore gets 99 from its own sample and only 9 from "white".
    WriteTrainingFile(file, {"white=" + Ones(), Cp("половина="_cp) + PatternOf(LeftHalf)});
    WriteY4m({CellFrame([](int, int) { return kWhite; }), CellFrame([](int, int) { return kBlack; }),
              CellFrame([](int x, int y) { return LeftHalf(x, y) ? kBlack : kWhite; })});
    const auto outcome = RunTool({"recognise", file, folder.Path("frames.y4m")});
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0);
    // An all-black frame is the inverse of the white sample: 99 as well.
    EXPECT_EQ(outcome.OutLines(), (Lines{"1 " + Ones() + " 99проц.=white", "2 " + Zeros() + " 99проц.=white",
                                         "3 " + PatternOf(LeftHalf) + " 99проц.=половина"}));
}

TEST_F(Recognise, Recognise_GivesTheStoresResultTextForEachSampledFrame) {
    // Pseudo-random cell colours around the threshold, from PPM pictures
    // whose colours arrive exactly.
    uint32_t seed = 12345;
    // Takes the upper 16 bits of the state, because the low bits of such a generator repeat after
    // short periods. The seed is fixed, so the colours are the same on each run.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    std::vector<CaptureFrame> frames;
    std::vector<std::string> patterns;
    for (int f = 0; f < 4; ++f) {
        std::vector<uint32_t> cells(99);
        // C++ leaves open in which order the three calls run, so the numbers may land in other
        // channels with another compiler. The test does not depend on it, as the expected pattern
        // is worked out from the packed colour.
        for (uint32_t& cell : cells) cell = platform::capture::PackRgb(next() % 256, next() % 256, next() % 256);
        frames.push_back(CellFrame([&cells](int x, int y) { return cells[size_t(y * 11 + x)]; }));
        // The expected pattern comes from the test's own arithmetic, on the same row-by-row index
        // as the frame. A colour sum below 390, the threshold in force without --threshold, is
        // dark: 389 is dark, 390 is light.
        patterns.push_back(PatternOf([&cells](int x, int y) {
            const uint32_t c = cells[size_t(y * 11 + x)];
            return platform::capture::RedOf(c) + platform::capture::GreenOf(c) + platform::capture::BlueOf(c) < 390;
        }));
    }
    // Frame 2 is stored as it is under "p" and frame 4 inverted under "r", so the answers for
    // these two are known. Frames 1 and 3 have no sample made from them; their lines are held
    // against the store's answer.
    WriteTrainingFile(file,
                      {"p=" + patterns[1], "q=" + OnesThenZeros(40), "r=" + Inverted(patterns[3]), "s=" + Ones()});
    WritePpmFolder(frames);
    const auto outcome = RunTool({"recognise", file, pictures});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const Lines lines = outcome.OutLines();
    ASSERT_EQ(lines.size(), 4u);
    for (size_t f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        // Frame numbers start at 1 while f starts at 0. The leading "=" makes a frame line with an
        // empty label, since the run gives no --label.
        EXPECT_EQ(lines[f], std::to_string(f + 1) + " " + patterns[f] + " " + StoreAnswer("=" + patterns[f]));
    }
    // The answer starts at offset 102: a frame number of one digit, a space, 99 cells and a space.
    // From frame 10 on the offset would be one more.
    EXPECT_EQ(lines[1].substr(102), "99проц.=p");
    EXPECT_EQ(lines[3].substr(102), "99проц.=r");
}

TEST_F(Recognise, Recognise_ThresholdDecidesCellsAtItsValueAsTheTrackBarDoes) {
    // Every cell sums to 390: light at threshold 390, dark above it.
    WriteTrainingFile(file, {"light=" + Ones()});
    WritePpmFolder({CellFrame([](int, int) { return platform::capture::PackRgb(130, 130, 130); })});
    // Both rounds score 99 for "light", because all zeros is the inverse of its sample; only the
    // printed pattern tells them apart. The comparison is strict: 390 < 390 fails and gives ones,
    // 390 < 391 holds and gives zeros.
    for (const auto& [threshold, pattern] : {std::pair{"390", Ones()}, std::pair{"391", Zeros()}}) {
        const auto outcome = RunTool({"recognise", file, pictures, "--threshold", threshold});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.out, "1 " + pattern + " 99проц.=light\n") << threshold;
    }
}

TEST_F(Recognise, Recognise_TheLabelGoesIntoTheFrameLineAsTheLabelBoxWould) {
    // A label with "=" shifts the frame's pattern by what follows the "=",
    // exactly as in the window: two cells differ, 97 agree, score 95.
    WriteTrainingFile(file, {"w=" + Ones()});
    WritePpmFolder({CellFrame([](int, int) { return kWhite; })});
    EXPECT_EQ(RunTool({"recognise", file, pictures}).out, "1 " + Ones() + " 99проц.=w\n");
    // The frame line becomes "a=b=111...", and its pattern starts after the first "=", with "b="
    // ahead of the ones. Two places miss, the next 97 match, and |2 * 97 - 99| = 95. The pattern
    // printed is still the sampled one, without the shift.
    EXPECT_EQ(RunTool({"recognise", file, pictures, "--label", "a=b"}).out, "1 " + Ones() + " 95проц.=w\n");
    // A label without "=" does not move the pattern, so the score stays at 99.
    EXPECT_EQ(RunTool({"recognise", file, pictures, "--label", "Метка"}).out, "1 " + Ones() + " 99проц.=w\n");
}

TEST_F(Recognise, Recognise_AFrameSmallerThanThePreviewLeavesTheRestWhite) {
    // 80 x 64 black: 5 x 4 dark cells at the top left, the image element's
    // white everywhere else. A larger frame is cut at 176 x 144.
    WriteTrainingFile(file, {});
    CaptureFrame small = capture_test::SolidFrame(80, 64, kBlack);
    WriteY4m({small}, "small.y4m");
    const auto outcome = RunTool({"recognise", file, folder.Path("small.y4m")});
    EXPECT_EQ(outcome.status, 0);
    // The training file has no samples, so no label wins: the score is 0 and nothing follows the
    // "=".
    EXPECT_EQ(outcome.out, "1 " + PatternOf([](int x, int y) { return x < 5 && y < 4; }) + " 0проц.=\n");

    // Everything outside the top left 176 x 144 is black, and the inside is a chequerboard. Were
    // the picture scaled down instead of cut, the right and lower cells would turn dark and the
    // pattern would differ.
    CaptureFrame large = capture_test::MakeFrame(
        352, 288, [](int x, int y) { return x >= 176 || y >= 144 || (x / 16 + y / 16) % 2 ? kBlack : kWhite; });
    WriteY4m({large}, "large.y4m");
    EXPECT_EQ(RunTool({"recognise", file, folder.Path("large.y4m")}).out,
              "1 " + PatternOf([](int x, int y) { return (x + y) % 2 != 0; }) + " 0проц.=\n");
}

TEST_F(Recognise, Recognise_EveryFrameIsSampledOnceInOrder) {
    // Ten frames, each with one more dark row: none is skipped or repeated.
    std::vector<CaptureFrame> frames;
    Lines expected;
    WriteTrainingFile(file, {"top=" + PatternOf([](int, int y) { return y == 0; })});
    // From no dark row to all nine, the ten patterns differ from one another, so a skipped or
    // repeated frame shows up as a wrong line.
    for (int rows = 0; rows <= 9; ++rows) {
        frames.push_back(CellFrame([rows](int, int y) { return y < rows ? kBlack : kWhite; }));
        const std::string pattern = PatternOf([rows](int, int y) { return y < rows; });
        expected.push_back(std::to_string(rows + 1) + " " + pattern + " " + StoreAnswer("=" + pattern));
    }
    WriteY4m(frames);
    EXPECT_EQ(RunTool({"recognise", file, folder.Path("frames.y4m")}).OutLines(), expected);
}

TEST_F(Recognise, Recognise_LastAndChangesChooseTheFramesOfARecordingToo) {
    const auto rows = [](int n) { return PatternOf([n](int, int y) { return y < n; }); };
    // The two samples differ in four rows of 11 cells, so 55 agree and the wrong one scores |2 *
    // 55 - 99| = 11 against 99 for the right one.
    WriteTrainingFile(file, {"one=" + rows(1), "five=" + rows(5)});
    std::vector<CaptureFrame> frames;
    for (const int n : {1, 1, 5, 5, 1})
        frames.push_back(CellFrame([n](int, int y) { return y < n ? kBlack : kWhite; }));
    WriteY4m(frames);
    const std::string one = rows(1) + " 99проц.=one", five = rows(5) + " 99проц.=five";
    // --last N takes the first N frames, and an N past the end takes all five. --changes leaves
    // out a frame that repeats the one before, and the lines keep their frame numbers. Given
    // together, --last counts frames played, not lines printed: with 4 the change at frame 5 is
    // not reached and two lines remain.
    const struct {
        std::vector<std::string> options;
        Lines expected;
    } cases[] = {
        {{"--changes"}, {"1 " + one, "3 " + five, "5 " + one}},
        {{"--last", "2"}, {"1 " + one, "2 " + one}},
        {{"--last", "9"}, {"1 " + one, "2 " + one, "3 " + five, "4 " + five, "5 " + one}},
        {{"--changes", "--last", "4"}, {"1 " + one, "3 " + five}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"recognise", file, folder.Path("frames.y4m")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto outcome = RunTool(args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.OutLines(), c.expected) << c.options.size();
    }
    // Zero frames is refused as an argument, not run as an empty recording.
    EXPECT_EQ(RunTool({"recognise", file, folder.Path("frames.y4m"), "--last", "0"}).status, 2);
}

TEST_F(Recognise, Recognise_SourcesThatCannotBePlayedAreExitStatusTwo) {
    WriteTrainingFile(file, {"w=" + Ones()});
    WriteBytes(folder.Path("bad.y4m"), "not a stream\n");
    std::filesystem::create_directory(folder.Path("empty"));
    // "a:b.y4m" is not created, yet its message is about the colon and not about a missing file:
    // the path is checked before the file is looked for.
    const struct {
        std::string source;
        std::string message;
    } cases[] = {
        {folder.Path("none.y4m"), "cannot read the source " + folder.Path("none.y4m") + ": No such file or directory"},
        {folder.Path("bad.y4m"), folder.Path("bad.y4m") + ": "},
        {folder.Path("empty"), folder.Path("empty") + ": holds no picture the program reads"},
        {folder.Path("a:b.y4m"), "the source path " + folder.Path("a:b.y4m") + " holds a \":\""},
    };
    for (const auto& c : cases) {
        const auto outcome = RunTool({"recognise", file, c.source});
        EXPECT_EQ(outcome.status, 2) << c.source;
        // Only the start is compared, as the row for bad.y4m leaves open the reason that follows
        // its path.
        EXPECT_TRUE(outcome.err.starts_with("vevidadido-tool: " + c.message)) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(Recognise, FrameSource_CountsWholeFramesAndPassesOverDamagedHeaders) {
    // A 16 x 16 frame in C444 takes 16 * 16 * 3 = 768 bytes. The cut file below has 100 of them
    // for its third frame, which is therefore not counted.
    const CaptureFrame frame = capture_test::SolidFrame(16, 16, kWhite);
    const std::string two = MakeY4m(" W16 H16 C444", {frame, frame}, Subsampling::S444);
    WriteBytes(folder.Path("two.y4m"), two);
    EXPECT_EQ(tool::CountY4mFrames(folder.Path("two.y4m")), 2);
    WriteBytes(folder.Path("cut.y4m"), two + "FRAME\n" + std::string(100, 'x'));  // a frame cut off: the end
    EXPECT_EQ(tool::CountY4mFrames(folder.Path("cut.y4m")), 2);

    // "torn.y4m" has a full 768 bytes behind a broken third header; "first.y4m" breaks the first
    // header, in a copy, so `two` stays whole. One frame is lost in each: 3 - 1 = 2 and 2 - 1 = 1.
    const struct {
        std::string name;
        std::string bytes;
        int frames;
        std::string skipped;  // the frame passed over
    } damaged[] = {
        {"torn.y4m", two + "FRAMX\n" + std::string(768, 'x'), 2, "frame 3"},
        {"first.y4m", std::string(two).replace(two.find("FRAME"), 5, "FRAMX"), 1, "frame 1"},
    };
    for (const auto& c : damaged) {
        WriteBytes(folder.Path(c.name), c.bytes);
        std::vector<std::string> told;
        // The callback gets the place and the reason; the test keeps the place, and ElementsAre
        // demands exactly one report.
        const auto counted = tool::CountY4mFrames(
            folder.Path(c.name), [&told](const std::string& part, const std::string&) { told.push_back(part); });
        EXPECT_EQ(counted, c.frames) << c.name << ": " << counted.Error();
        EXPECT_THAT(told, ::testing::ElementsAre(folder.Path(c.name) + ", " + c.skipped)) << c.name;
        // The same file through CountSourceFrames must give the same count, with the report now
        // written out as one line.
        std::ostringstream err;
        EXPECT_EQ(tool::CountSourceFrames(folder.Path(c.name), err), c.frames) << c.name;
        EXPECT_EQ(err.str(), "vevidadido-tool: " + folder.Path(c.name) + ", " + c.skipped +
                                 ": damaged frame header; skipped, the rest of the recording plays on\n");
    }
}

}  // namespace
