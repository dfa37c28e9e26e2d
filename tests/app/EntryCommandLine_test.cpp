// The program's command line: what each argument list asks for, and the
// capture list a --camera SOURCE stands for, against fake cameras.
#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Entry.h"
#include "app/Version.h"
#include "tests/platform/capture/FakeCameraSet.h"
#include "tests/support/TempFolder.h"

namespace {

using Kind = EntryRequest::Kind;

// Puts a program name in front, because the parser expects argv layout with the first real
// argument at index 1. The list is taken by value, so the insertion leaves the caller's case
// untouched.
EntryRequest Read(std::vector<const char*> args) {
    args.insert(args.begin(), "vevidadido");
    return ReadCommandLine(int(args.size()), args.data());
}

TEST(EntryCommandLine, EachArgumentListAsksForItsAction) {
    struct Case {
        std::vector<const char*> args;
        Kind kind;
        std::string camera;
        std::string problem;
    };
    // A repeated --camera keeps the last value, and a request other than Run reports an empty
    // camera even when one was given before it. A lone "--" ends option reading, so the --help
    // behind it is not obeyed. For an unknown option with a value, the problem text names only the
    // part before "=".
    const Case cases[] = {
        {{}, Kind::Run, "", ""},
        {{"--help"}, Kind::Help, "", ""},
        {{"--version"}, Kind::Version, "", ""},
        {{"--camera", "cam:1"}, Kind::Run, "cam:1", ""},
        {{"--camera=/dev/video2"}, Kind::Run, "/dev/video2", ""},
        {{"--camera", "a", "--camera", "b"}, Kind::Run, "b", ""},
        {{"--camera", "clips/ring", "--help"}, Kind::Help, "", ""},
        // The information box only as the first argument, whatever follows.
        {{"/ih", "--bogus"}, Kind::InfoBox, "", ""},
        {{"\"/ih\""}, Kind::InfoBox, "", ""},
        {{"--camera", "cam:0", "/ih"}, Kind::Run, "cam:0", ""},
        // Arguments that are no "--" option start the window as always.
        {{"-ih"}, Kind::Run, "", ""},
        {{"/IH", "/ihx", "word", "-h"}, Kind::Run, "", ""},
        {{"--", "--bogus", "--help"}, Kind::Run, "", ""},
        // Malformed options.
        {{"--camera"}, Kind::Usage, "", "option --camera needs a SOURCE"},
        {{"--camera="}, Kind::Usage, "", "option --camera needs a SOURCE"},
        {{"--help=x"}, Kind::Usage, "", "option --help takes no value"},
        {{"--bogus"}, Kind::Usage, "", "unknown option --bogus"},
        {{"--camera", "cam:0", "--frobnicate=1"}, Kind::Usage, "", "unknown option --frobnicate"},
    };
    for (const Case& c : cases) {
        // The joined arguments serve only as the failure message, to tell which case broke.
        std::string line;
        for (const char* a : c.args) line += std::string(a) + " ";
        const EntryRequest request = Read(c.args);
        EXPECT_EQ(request.kind, c.kind) << line;
        EXPECT_EQ(request.camera, c.camera) << line;
        EXPECT_EQ(request.problem, c.problem) << line;
    }
}

TEST(EntryCommandLine, HelpNamesEveryOptionTheEnvironmentAndTheTrainingFile) {
    const std::string help = HelpText("/opt/vv/");
    EXPECT_TRUE(help.starts_with(UsageText()));
    // The folder is passed with its trailing slash, and the training file name must follow it
    // directly in the text.
    for (const char* part : {"--camera SOURCE", "--help", "--version", "/ih", "cam:N", "VEVIDADIDO_CAPTURE",
                             "VEVIDADIDO_SCALE", "SDL_VIDEODRIVER", "/opt/vv/Vevidadido.dat"}) {
        EXPECT_NE(help.find(part), std::string::npos) << part;
    }
    EXPECT_STREQ(ProgramVersion(), VV_EXPECTED_VERSION);
    // The newline belongs to the expected prefix, so extra text after the version on the first
    // line fails the test.
    EXPECT_TRUE(VersionText().starts_with(std::string("vevidadido ") + VV_EXPECTED_VERSION + "\n"));
}

// Two fake cameras at <dev>/video0 and video1; the second has a by-id link.
class CameraChoice : public ::testing::Test {
protected:
    // Both cameras run the same script and differ only in their node and in the link, so a test
    // that tells them apart depends on naming alone. The environment keeps a pointer to the set,
    // which is declared before it and therefore outlives it.
    CameraChoice() {
        capture_test::FakeCameraScript script;
        script.formats = {capture_test::FakeFormat{V4L2_PIX_FMT_RGB24, {{176, 144}}, std::nullopt}};
        set.Add(dev.Path("video0"), script);
        auto& second = set.Add(dev.Path("video1"), script);
        std::filesystem::create_directories(dev.Path("v4l/by-id"));
        set.Link(dev.Path("v4l/by-id/usb-Second-video-index0"), second);
        env = platform::capture::CaptureEnvironment{"", dev.Root(), &set};
    }
    testsupport::TempFolder dev;
    testsupport::TempFolder files;
    capture_test::FakeCameraSet set;
    platform::capture::CaptureEnvironment env;
};

// A videoN number can change when a camera is plugged in again, while a by-id link follows the
// device. The link is therefore preferred, and the node is the answer only when no link leads to
// it.
TEST_F(CameraChoice, ANumberedCameraIsNamedByWhatSurvivesAReplug) {
    const auto first = CameraList("cam:0", env);
    ASSERT_TRUE(first) << first.Error();
    EXPECT_EQ(*first, dev.Path("video0"));  // no by-id link: its node
    const auto second = CameraList("cam:1", env);
    ASSERT_TRUE(second) << second.Error();
    EXPECT_EQ(*second, dev.Path("v4l/by-id/usb-Second-video-index0"));
}

// With one clip in the list, cam:0 is the clip and the first device moves up to cam:1. The answer
// for cam:1 is video0, not video1.
TEST_F(CameraChoice, NumbersCountTheCaptureVariablesEntriesFirst) {
    std::filesystem::create_directories(files.Path("clip"));
    env.fileList = files.Path("clip");
    const auto clip = CameraList("cam:0", env);
    ASSERT_TRUE(clip) << clip.Error();
    EXPECT_EQ(*clip, files.Path("clip"));
    const auto camera = CameraList("cam:1", env);
    ASSERT_TRUE(camera) << camera.Error();
    EXPECT_EQ(*camera, dev.Path("video0"));
}

// A path comes back unchanged: video1 stays the node although a by-id link to it exists, unlike
// the answer for cam:1. A bare by-id name gets the v4l/by-id folder put in front. Neither has to
// exist yet, so a camera plugged in later can still be named now.
TEST_F(CameraChoice, PathsAndByIdNamesAreTakenAsTheyAreAndWaitedFor) {
    struct Case {
        std::string source, list;
    };
    std::filesystem::create_directories(files.Path("here"));
    const Case cases[] = {
        {dev.Path("video1"), dev.Path("video1")},
        {files.Path("absent/clip.y4m"), files.Path("absent/clip.y4m")},
        {"usb-Second-video-index0", dev.Path("v4l/by-id/usb-Second-video-index0")},
        {"usb-Later-video-index0", dev.Path("v4l/by-id/usb-Later-video-index0")},  // not plugged in yet
    };
    for (const Case& c : cases) {
        const auto list = CameraList(c.source, env);
        ASSERT_TRUE(list) << c.source << ": " << list.Error();
        EXPECT_EQ(*list, c.list) << c.source;
    }
}

// Numbers start at zero, so with two cameras cam:2 is the first one out of range. The message
// gives the count, which helps a user who counted from one.
TEST_F(CameraChoice, ANumberBeyondTheCamerasOrAPathWithAColonIsRefused) {
    struct Case {
        std::string source, says;
    };
    const Case cases[] = {
        {"cam:2", "no camera number 2: there are 2"},
        {"cam:x", "such as cam:0"},
        {"cam:", "such as cam:0"},
        {"/tmp/a:b", "cannot be used"},
    };
    for (const Case& c : cases) {
        const auto list = CameraList(c.source, env);
        // Must hold before the error text is read in the next check.
        ASSERT_FALSE(list) << c.source;
        EXPECT_NE(list.Error().find(c.says), std::string::npos) << c.source << ": " << list.Error();
    }
}

// The device folder is empty and no fake set is given, yet cam:0 succeeds: the configured list's
// single entry takes number 0 and is returned as it stands.
TEST(CameraChoiceWithoutCameras, TheFirstCameraIsWaitedForAsWithoutTheOption) {
    testsupport::TempFolder dev;
    const platform::capture::CaptureEnvironment env{"/some/where.y4m", dev.Root(), nullptr};
    const auto list = CameraList("cam:0", env);
    ASSERT_TRUE(list) << list.Error();
    EXPECT_EQ(*list, "/some/where.y4m");
}

}  // namespace
