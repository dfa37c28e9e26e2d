// The built vevidadido-tool on recordings that are not all good: a folder
// with a damaged and a junk picture plays its good one and names the others
// once on standard error; a file that is no recording is one line with the
// path once and no camera advice.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "ToolTestSupport.h"
#include "platform/os/Files.h"
#include "tests/platform/capture/CaptureTestFiles.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using namespace tool_test;

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool with `arguments`, standard error into a file of `folder`.
Ran RunTool(const capture_test::TempFolder& folder, const std::string& arguments) {
    Ran ran;
    const std::string errPath = folder.Path("stderr.txt");
    // The shell splits this text, so the tests put quotes around paths themselves. Standard error
    // goes to a file because popen hands back standard output alone and the tests check the two
    // separately; `2>` truncates that file, so a second run in the same folder starts afresh.
    const std::string command = std::string(VV_TOOL_BINARY) + " " + arguments + " 2>'" + errPath + "'";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return ran;
    char buffer[4096];
    // Reads to the end of the stream before pclose: closing earlier could leave the tool writing
    // to a pipe nobody reads.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.out.append(buffer, n);
    const int wait = ::pclose(pipe);
    ran.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    // Read only after pclose has waited for the command, when the file is complete.
    ran.err = platform::ReadWholeFile(errPath).value_or("(no standard error)");
    return ran;
}

// Collects only lines that end in a newline: "a\nb" gives just "a", and an empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t pos = 0, end; (end = text.find('\n', pos)) != std::string::npos; pos = end + 1)
        lines.push_back(text.substr(pos, end - pos));
    return lines;
}

TEST(RecordingSources, RecogniseOnAFolderPlaysTheGoodPicturesAndReportsTheSkippedOnes) {
    capture_test::TempFolder folder;
    WriteTrainingFile(folder.Path("shapes.dat"), {"w=" + Ones()});
    const std::string clips = folder.Path("mixdir");
    std::filesystem::create_directory(clips);
    // b.ppm keeps the header but loses most of the 176 x 144 x 3 = 76032 colour bytes, so it fails
    // as truncated, while c.ppm fails at its signature. The good d.ppm comes last to show that
    // playing goes on after both.
    const std::string good = capture_test::MakePpm(capture_test::SolidFrame(176, 144, 0xFFFFFF));
    capture_test::WriteFile(clips + "/a.ppm", good);
    capture_test::WriteFile(clips + "/b.ppm", good.substr(0, 1000));
    capture_test::WriteFile(clips + "/c.ppm", "junk");
    capture_test::WriteFile(clips + "/d.ppm", good);

    const Ran run = RunTool(folder, "recognise '" + folder.Path("shapes.dat") + "' '" + clips + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    const auto out = Lines(run.out);
    // Four files, two lines: d.ppm is numbered 2 and not 4, so skipped pictures take no number.
    ASSERT_EQ(out.size(), 2u) << run.out;
    EXPECT_TRUE(out[0].starts_with("1 ")) << out[0];
    EXPECT_TRUE(out[1].starts_with("2 ")) << out[1];
    EXPECT_THAT(Lines(run.err),
                ::testing::ElementsAre("vevidadido-tool: " + clips +
                                           "/b.ppm: PPM picture is truncated; skipped, the rest of the "
                                           "recording plays on",
                                       "vevidadido-tool: " + clips +
                                           "/c.ppm: not a binary PPM picture (no \"P6\" signature); skipped, "
                                           "the rest of the recording plays on"));
}

TEST(RecordingSources, ASourceThatIsNoRecordingIsOneLineAboutTheFile) {
    capture_test::TempFolder folder;
    WriteTrainingFile(folder.Path("shapes.dat"), {"w=" + Ones()});
    // The bytes are a whole 2 x 2 PPM picture with 2 x 2 x 3 = 12 colour bytes, but the name ends
    // in .y4m; the expected message judges the file as a video.
    capture_test::WriteFile(folder.Path("notvideo.y4m"), "P6 2 2 255\n" + std::string(12, 'x'));
    std::filesystem::create_directory(folder.Path("empty"));
    const struct {
        std::string source;
        std::string says;
    } cases[] = {
        {folder.Path("notvideo.y4m"), folder.Path("notvideo.y4m") + ": not a YUV4MPEG2 video"},
        {folder.Path("empty"),
         folder.Path("empty") + ": holds no picture the program reads (binary PPM, P6, named *.ppm or *.pnm)"},
    };
    for (const auto& c : cases) {
        const Ran run = RunTool(folder, "recognise '" + folder.Path("shapes.dat") + "' '" + c.source + "'");
        EXPECT_EQ(run.status, 2) << c.source;
        EXPECT_EQ(run.out, "");
        // Compares the whole text, so a second line, a repeated path or added advice about cameras
        // would fail here.
        EXPECT_EQ(run.err, "vevidadido-tool: " + c.says + "\n");
    }
}

}  // namespace
