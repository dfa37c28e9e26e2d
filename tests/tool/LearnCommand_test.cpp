// learn: recorded frames stored in a training file as the window's
// "Запомнить" stores them. Frames are made of 16 x 16 blocks, one per cell,
// so each frame's pattern is known; the file the tool writes is compared
// byte for byte with what the program's training store saves after
// learning the same frame lines, the lines written out by hand here as the
// label box and the sampler's "%1=%2" make them.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "ToolTestSupport.h"
#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/platform/capture/CaptureTestFiles.h"
#include "tests/support/TrainingLines.h"
#include "tool/EventScope.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace learnCommand_test {

namespace {

using namespace tool_test;
using capture_test::MakeY4m;
using capture_test::Subsampling;
using platform::capture::CaptureFrame;

using storetest::Cp;

// Frame n (from 0) has its top n rows dark: every frame differs.
std::string RowsPattern(int rows) {
    return PatternOf([rows](int, int y) { return y < rows; });
}
CaptureFrame RowsFrame(int rows) {
    return CellFrame([rows](int, int y) { return y < rows ? kBlack : kWhite; });
}

// The file contents: missing, or these bytes.
using Content = std::optional<std::string>;

class Learn : public ::testing::Test {
protected:
    // A clip whose frame n (from 1) has the top n - 1 rows dark.
    void WriteClip(int frames) {
        std::vector<CaptureFrame> pictures;
        for (int n = 0; n < frames; ++n) pictures.push_back(RowsFrame(n % 10));
        WriteBytes(clip, MakeY4m(" W176 H144 F5:1 C444", pictures, Subsampling::S444));
    }
    Content FileContent() const { return testsupport::ReadIfPresent(file); }
    // The file holds `content` (none: no file), with no backup beside it.
    void Put(const Content& content) {
        std::filesystem::remove(file);
        std::filesystem::remove(file + ".bak");
        if (content) WriteBytes(file, *content);
    }
    // What the program's store saves when it holds `old`, learns these
    // frame lines one "Запомнить" each, and "Сохранить обучение" is pressed.
    std::string WindowSaves(const Content& old, const Lines& frameLines) {
        return tool_test::WindowSaves(folder.Path("window.dat"), old, frameLines);
    }

    capture_test::TempFolder folder;
    std::string file = folder.Path("Vevidadido.dat");
    std::string clip = folder.Path("clip.y4m");
};

TEST_F(Learn, Learn_WritesTheFileTheWindowsStoreSavesForTheSameFramesAndLabel) {
    WriteClip(3);
    // Lines the program reads in its own way: a CR alone ends one, a line
    // without "=" (an empty one too) is kept, and the last one has no line
    // break.
    // (A lone LF inside a line is another form, which learn refuses.)
    const std::string odd = Cp("Круг="_cp) + Ones() + "\r" + "no equals\r\n" + "\r\nb=" + Zeros() + "\r\n" + "last=1";
    const struct {
        const char* label;  // UTF-8, as typed on the command line
        Content old;
        // The frame line the window makes of the label and a pattern.
        std::string (*line)(const std::string& pattern);
    } cases[] = {
        {"Круг", std::nullopt, [](const std::string& p) { return Cp("Круг="_cp) + p; }},
        {"Круг", odd, [](const std::string& p) { return Cp("Круг="_cp) + p; }},
        {"", odd, [](const std::string& p) { return "=" + p; }},
        {"a=b", "w=" + Ones() + "\r\n", [](const std::string& p) { return "a=b=" + p; }},
        // "%1=%2" fills "%2" wherever it stands once the label is in...
        {"%2", std::nullopt, [](const std::string& p) { return p + "=" + p; }},
        // ...a "%" before it makes it a literal "%2", and "%1" stays.
        {"x%%2y%1", std::nullopt, [](const std::string& p) { return "x%2y%1=" + p; }},
        {"€ №5 ё", std::nullopt, [](const std::string& p) { return Cp("€ №5 ё="_cp) + p; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Put(c.old);
        const auto outcome = RunTool({"learn", file, c.label, clip});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        const Lines frameLines = {c.line(RowsPattern(0)), c.line(RowsPattern(1)), c.line(RowsPattern(2))};
        EXPECT_EQ(FileContent(), WindowSaves(c.old, frameLines));
    }
}

TEST_F(Learn, Learn_PrintsEachFrameWithTheResultItGotBeforeItWasStored) {
    // Frames: left half dark, all light, left half dark again, into an
    // empty store. The light frame agrees with the first sample in its 54
    // light cells: |54 - 49.5| x 2 = 9.
    const auto leftHalf = [](int x, int) { return x < 5; };
    WriteBytes(clip, MakeY4m(" W176 H144 F5:1 C444",
                             {CellFrame([&](int x, int y) { return leftHalf(x, y) ? kBlack : kWhite; }),
                              CellFrame([](int, int) { return kWhite; }),
                              CellFrame([&](int x, int y) { return leftHalf(x, y) ? kBlack : kWhite; })},
                             Subsampling::S444));
    const auto outcome = RunTool({"learn", file, "Ф", clip});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.OutLines(), (Lines{"1 " + PatternOf(leftHalf) + " 0проц.=", "2 " + Ones() + " 9проц.=Ф",
                                         "3 " + PatternOf(leftHalf) + " 99проц.=Ф",
                                         "learnt 3 of 3 frames as \"Ф\"; the file now holds 3 lines"}));
    EXPECT_EQ(FileContent(), Cp("Ф="_cp) + PatternOf(leftHalf) + "\r\n" + Cp("Ф="_cp) + Ones() + "\r\n" + Cp("Ф="_cp) +
                                 PatternOf(leftHalf) + "\r\n");
}

TEST_F(Learn, Learn_EveryFirstAndLastChooseTheFrames) {
    WriteClip(10);
    const struct {
        std::vector<std::string> options;
        std::vector<int> frames;
    } cases[] = {
        {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{"--every", "4"}, {1, 5, 9}},
        {{"--first", "9"}, {9, 10}},
        {{"--last", "1"}, {1}},
        {{"--first=3", "--every=2", "--last=8"}, {3, 5, 7}},
        {{"--first", "4", "--last", "4", "--every", "100"}, {4}},
        {{"--first", "2", "--every", "3", "--last", "10"}, {2, 5, 8}},
    };
    for (const auto& c : cases) {
        std::string name;
        for (const std::string& option : c.options) name += option + " ";
        SCOPED_TRACE(name);
        Put(std::nullopt);
        std::vector<std::string> args = {"learn", file, "r", clip};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto outcome = RunTool(args);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        Lines printed, stored;
        for (const int frame : c.frames) {
            const std::string pattern = RowsPattern(frame - 1);
            printed.push_back(std::to_string(frame) + " " + pattern);
            stored.push_back("r=" + pattern);
        }
        Lines shown = outcome.OutLines();
        ASSERT_EQ(shown.size(), c.frames.size() + 1);
        for (std::string& line : shown) line = line.substr(0, line.rfind(' '));
        shown.pop_back();
        EXPECT_EQ(shown, printed);
        EXPECT_EQ(FileContent(), storetest::FileBytes(stored));
    }
}

TEST_F(Learn, Learn_KeepsTheFileItReplacesAsABackupAndADryRunLeavesItAlone) {
    WriteClip(2);
    const std::string old = "a=" + Ones() + "\r\n";
    Put(old);
    ASSERT_EQ(RunTool({"learn", file, "d", clip}).status, 0);
    const Content learnt = FileContent();
    ASSERT_NE(learnt, old);
    EXPECT_EQ(testsupport::ReadIfPresent(file + ".bak"), old);

    ASSERT_EQ(RunTool({"learn", file, "e", clip, "--dry-run"}).status, 0);
    EXPECT_EQ(FileContent(), learnt);
    EXPECT_EQ(testsupport::ReadIfPresent(file + ".bak"), old);

    ASSERT_EQ(RunTool({"learn", file, "e", clip}).status, 0);
    EXPECT_EQ(testsupport::ReadIfPresent(file + ".bak"), learnt) << "one generation";
}

TEST_F(Learn, Learn_DryRunPrintsTheSameAndWritesNothing) {
    WriteClip(4);
    const std::string old = "a=" + Ones() + "\r\n";
    for (const Content& before : {Content(old), Content()}) {
        SCOPED_TRACE(before ? "an existing file" : "no file");
        Put(before);
        const auto dry = RunTool({"learn", file, "d", clip, "--every", "2", "--dry-run"});
        EXPECT_EQ(dry.status, 0);
        EXPECT_EQ(FileContent(), before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()), {}), before ? 2 : 1)
            << "no temporary file either";
        const auto real = RunTool({"learn", file, "d", clip, "--every", "2"});
        EXPECT_EQ(real.status, 0);
        Lines dryLines = dry.OutLines(), realLines = real.OutLines();
        ASSERT_EQ(dryLines.size(), 3u);
        ASSERT_EQ(realLines.size(), 3u);
        EXPECT_EQ(dryLines[0], realLines[0]);
        EXPECT_EQ(dryLines[1], realLines[1]);
        const std::string lines = before ? "3 lines" : "2 lines";
        EXPECT_EQ(dryLines[2],
                  "dry run: would learn 2 of 4 frames as \"d\"; the file would hold " + lines + "; nothing written");
        EXPECT_EQ(realLines[2], "learnt 2 of 4 frames as \"d\"; the file now holds " + lines);
    }
}

TEST_F(Learn, Learn_ALabelThatChangesOnTheWayIsNamedInANote) {
    WriteClip(1);
    const auto outcome = RunTool({"learn", file, "a=b", clip});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.OutLines().at(1),
              "note: the window stores these samples under the label \"a\" (the last one), not \"a=b\": a label "
              "ends at its first \"=\", and \"%2\" in the label box is filled with the pattern");
    Put(std::nullopt);
    EXPECT_EQ(RunTool({"learn", file, "Круг", clip}).OutLines().size(), 2u) << "no note";
}

TEST_F(Learn, Learn_ALabelStartingWithADashGoesAfterTheEndOfTheOptions) {
    WriteClip(1);
    const auto outcome = RunTool({"learn", "--every", "1", file, "--", "-5", clip});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(FileContent(), "-5=" + RowsPattern(0) + "\r\n");
}

TEST_F(Learn, Learn_RefusesALabelThatWindows1251CannotHoldOrThatBreaksTheLine) {
    WriteClip(2);
    const std::string old = "a=" + Ones() + "\r\n";
    const struct {
        std::string label;
        std::string message;
    } cases[] = {
        {"smile 😀", "the label cannot be stored: \"😀\" (U+1F600) is not in Windows-1251"},
        {"漢字", "the label cannot be stored: \"漢\" (U+6F22) is not in Windows-1251"},
        {"ä", "the label cannot be stored: \"ä\" (U+00E4) is not in Windows-1251"},
        {"two\nlines", "the label holds a line break (U+000A), which would split its line in the training file"},
        {"cr\r", "the label holds a line break (U+000D), which would split its line in the training file"},
        {"bad \xFF", "the label cannot be stored: byte 0xFF at position 5 is not UTF-8"},
        {"\xC0\x80", "the label cannot be stored: byte 0xC0 at position 1 is not UTF-8"},
        {"cut \xD0", "the label cannot be stored: byte 0xD0 at position 5 is not UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        for (const Content& before : {Content(old), Content()}) {
            Put(before);
            const auto outcome = RunTool({"learn", file, c.label, clip});
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.err, "vevidadido-tool: " + c.message + "\n");
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(FileContent(), before);
        }
    }
}

TEST_F(Learn, Learn_ASourceThatCannotBePlayedOrIsTooShortWritesNothing) {
    WriteClip(3);
    WriteBytes(folder.Path("bad.y4m"), "not a stream\n");
    const std::string old = "a=" + Ones() + "\r\n";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{folder.Path("none.y4m")},
         "cannot read the source " + folder.Path("none.y4m") + ": No such file or directory"},
        {{folder.Path("bad.y4m")}, folder.Path("bad.y4m") + ": not a YUV4MPEG2 video"},
        {{clip, "--first", "4"}, "the first frame 4 is past the end: " + clip + " has 3 frames"},
        {{clip, "--last", "5"}, "the last frame 5 is past the end: " + clip + " has 3 frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        for (const Content& before : {Content(old), Content()}) {
            Put(before);
            std::vector<std::string> args = {"learn", file, "x"};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const auto outcome = RunTool(args);
            EXPECT_EQ(outcome.status, 2);
            EXPECT_TRUE(outcome.err.starts_with("vevidadido-tool: " + c.message)) << outcome.err;
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(FileContent(), before);
        }
    }
}

TEST_F(Learn, Learn_AFileThatCannotBeReadOrWrittenIsRefusedAndLeftAsItWas) {
    WriteClip(2);
    // The folder and the clip are open to everyone; the training files are
    // root's, so the tool, run as another user where this test is root,
    // meets them as a user meets a file that is not theirs.
    ::chmod(folder.Root().c_str(), 0755);
    const std::string old = "a=" + Ones() + "\r\n";
    const std::string nul = "a=" + Ones() + "\r\n" + std::string(1, '\0') + "b=" + Zeros() + "\r\n";
    const std::string readOnly = folder.Path("read-only.dat"), unreadable = folder.Path("unreadable.dat"),
                      withNul = folder.Path("nul.dat"), pipe = folder.Path("pipe"),
                      missingFolder = folder.Path("gone/new.dat");
    WriteBytes(readOnly, old);
    ::chmod(readOnly.c_str(), 0444);
    WriteBytes(unreadable, old);
    ::chmod(unreadable.c_str(), 0);
    WriteBytes(withNul, nul);
    ::chmod(withNul.c_str(), 0666);
    ::mkfifo(pipe.c_str(), 0666);
    struct Case {
        std::string file;
        std::string message;
        bool dryRunToo;  // refused without a save as well
    };
    std::vector<Case> cases = {
        {readOnly, "cannot write the training file " + readOnly + ": Permission denied", false},
        {unreadable, "cannot read the training file " + unreadable + ": Permission denied", true},
        {folder.Root(), "cannot read the training file " + folder.Root() + ": it is a folder", true},
        {pipe, "cannot use the training file " + pipe + ": it is not a regular file", true},
        {withNul,
         withNul + " is not a training file: it holds a NUL byte (byte 104): the program cuts a line at a NUL and "
                   "stops reading at one that starts a line, so the program would read it as 1 line and a save would "
                   "lose the rest",
         true},
        {missingFolder, "cannot create the training file " + missingFolder + ": No such file or directory", false},
    };
    // Another user's folder takes no new file.
    if (::geteuid() == 0)
        cases.push_back({folder.Path("new.dat"),
                         "cannot create the training file " + folder.Path("new.dat") + ": Permission denied", false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        for (const bool dryRun : {false, true}) {
            const auto before = platform::ReadWholeFile(c.file);
            std::vector<std::string> args = {"learn", c.file, "x", clip};
            if (dryRun) args.push_back("--dry-run");
            const auto outcome = RunToolUnprivileged(args);
            if (outcome.status == kCannotDropPrivileges) GTEST_SKIP() << "cannot run as another user";
            if (dryRun && !c.dryRunToo) {
                EXPECT_EQ(outcome.status, 0) << "a dry run writes nothing: " << outcome.err;
            } else {
                EXPECT_EQ(outcome.status, 2);
                EXPECT_EQ(outcome.err, "vevidadido-tool: " + c.message + "\n");
                EXPECT_EQ(outcome.out, "");
            }
            EXPECT_EQ(platform::ReadWholeFile(c.file), before);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path("new.dat")));
    // The folder holds nothing but what the test put there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()), {}), 5);
}

}  // namespace

}  // namespace learnCommand_test
