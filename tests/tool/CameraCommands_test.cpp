// recognise and learn on a scripted camera, in-process: the commands run on
// the fake cameras of the capture tests, and the wait between two frames is
// the test's own, which returns at once and plays the camera: it sends the
// next frame, unplugs the camera or raises a stop signal. Frames are made of
// 16 x 16 blocks, one per cell, so each frame's pattern is known.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <streambuf>

#include "ToolTestSupport.h"
#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/platform/capture/CaptureTestFiles.h"
#include "tests/platform/capture/FakeCameraSet.h"
#include "tool/CamerasCommand.h"
#include "tool/EventScope.h"
#include "tool/LearnCommand.h"
#include "tool/RecogniseCommand.h"

namespace {

using namespace tool_test;
using namespace capture_test;

using storetest::Cp;

// The top `rows` rows dark.
std::string RowsPattern(int rows) {
    // Here y counts cells from the top, where RowsFrame's y counts pixels. RowsPattern(4) darkens
    // cell rows 0 to 3, and 0 leaves the whole pattern light.
    return PatternOf([rows](int, int y) { return y < rows; });
}
// The picture that must give RowsPattern(rows): 176 x 144 pixels in blocks of 16 are 11 x 9 cells,
// the 99 characters of a pattern. With rows = 4, pixel rows 0 to 63 are black and 64 to 143 white.
// From 9 up the frame is all black.
FakeFrame RowsFrame(int rows) {
    return {Rgb24Picture(176, 144, [rows](int, int y) { return y / 16 < rows ? kBlack : kWhite; })};
}

// One pixel format at the listed sizes. The last field would hold a stepwise range of sizes and
// stays empty.
FakeCameraScript CameraOf(uint32_t pixelFormat, std::vector<FrameSize> sizes) {
    FakeCameraScript script;
    script.formats = {FakeFormat{pixelFormat, std::move(sizes), std::nullopt}};
    return script;
}

using Command = int (*)(std::span<const std::string>, std::ostream&, std::ostream&, const tool::LiveSettings&);

// A folder of camera nodes with its fake cameras, and the live settings of
// a command that finds them there and waits through OnWait.
class CameraRig {
public:
    // The settings keep the address of `set`, and the wait captures `this`, so a rig has to stay
    // where it was built. Its TempFolder already rules out copying and moving.
    CameraRig() {
        live.environment = platform::capture::CaptureEnvironment{"", dev.Root(), &set};
        live.wait = [this](std::chrono::milliseconds interval) {
            EXPECT_EQ(interval, std::chrono::milliseconds(200));
            // Counted before the callback, so the first wait is number 1, and still counted when
            // no callback is set.
            ++waits;
            if (onWait) onWait(waits);
        };
    }
    // An RGB24 camera at <dev>/video<n>.
    FakeV4l2Device& Add(int n = 0) {
        return set.Add(dev.Path("video" + std::to_string(n)), CameraOf(V4L2_PIX_FMT_RGB24, {{176, 144}}));
    }
    // With `to` given the command prints there and Outcome::out stays empty; errors are collected
    // either way.
    Outcome Run(Command command, const std::vector<std::string>& args, std::ostream* to = nullptr) {
        std::ostringstream out, err;
        Outcome outcome;
        outcome.status = command(args, to ? *to : out, err, live);
        outcome.out = out.str();
        outcome.err = err.str();
        return outcome;
    }

    TempFolder dev;
    FakeCameraSet set;
    tool::LiveSettings live;
    // Called with the number of the wait, from 1; wait n comes before frame n.
    std::function<void(int)> onWait;
    // Keeps counting over several runs of one rig: set it back to 0 before running again, or build
    // a new rig, or the numbers passed to onWait go on from the last run.
    int waits = 0;
};

// Released: no descriptor open, no buffer mapped, no call a real device
// would refuse.
void ExpectReleased(const FakeV4l2Device& camera) {
    EXPECT_EQ(camera.OpenDescriptors(), 0);
    EXPECT_EQ(camera.LiveMappings(), 0);
    // front() is reached only when the check fails, as gtest evaluates the streamed message just
    // then. On an empty list it would be undefined.
    EXPECT_TRUE(camera.Misuse().empty()) << camera.Misuse().front();
}

// The handler of `signal` is the default one again.
bool DefaultHandler(int signal) {
    // Passing no new action makes sigaction report the current one without changing it.
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

// gtest builds a new fixture for each test, so every test starts with an empty folder, no training
// file and a rig without cameras.
class CameraCommands : public ::testing::Test {
protected:
    // What the program's store answers for a frame line, given this file.
    std::string StoreAnswer(const std::string& line) { return tool_test::StoreAnswer(file, line); }
    // Each wait sends the frame whose top `rows[n - 1]` rows are dark.
    void Feed(FakeV4l2Device& camera, std::vector<int> rows) {
        // The callback outlives this call, so it holds its own copy of `rows`; the camera is held
        // by reference and must outlive the run. Waits past the end of `rows` send nothing.
        // Calling Feed again replaces the earlier callback.
        rig.onWait = [&camera, rows](int n) {
            if (n <= int(rows.size())) camera.Send(RowsFrame(rows[size_t(n - 1)]));
        };
    }

    TempFolder folder;
    // Initialised from `folder`, which therefore has to be declared before it.
    std::string file = folder.Path("Vevidadido.dat");
    CameraRig rig;
};

// The same camera is named by number, by node path, by the path of a link and by the link's bare
// name, and each must give the same output. Four frames are on offer but --last is 3, so a fourth
// wait would show that the command took one too many.
TEST_F(CameraCommands, Recognise_LastTakesThatManyFramesFromTheCameraHoweverItIsNamed) {
    WriteTrainingFile(file, {"top=" + RowsPattern(1), "half=" + RowsPattern(5)});
    FakeV4l2Device& camera = rig.Add();
    rig.set.Link(rig.dev.Path("v4l/by-id/usb-Fake_Camera-video-index0"), camera);
    const std::string sources[] = {"cam:0", rig.dev.Path("video0"),
                                   rig.dev.Path("v4l/by-id/usb-Fake_Camera-video-index0"),
                                   "usb-Fake_Camera-video-index0"};
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        // The rig is shared by the four runs, and Feed picks the frame by wait number.
        rig.waits = 0;
        Feed(camera, {1, 4, 5, 9});
        const Outcome outcome = rig.Run(&tool::Recognise, {file, source, "--last", "3"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        Lines expected;
        // The size before the push plus one is the frame's number, so the lines start with 1, 2
        // and 3. Pattern 4 is not among the stored ones, so its answer is taken from the store
        // rather than spelled out.
        for (int rows : {1, 4, 5})
            expected.push_back(std::to_string(expected.size() + 1) + " " + RowsPattern(rows) + " " +
                               StoreAnswer("=" + RowsPattern(rows)));
        EXPECT_EQ(outcome.OutLines(), expected);
        EXPECT_EQ(rig.waits, 3);
        ExpectReleased(camera);
    }
}

// Each result is compared with the one before it, not with all those seen: frames 1, 3 and 6 are
// printed, and frame 6 appears although its text equals that of frame 1. Frames keep their own
// numbers when others are left out.
TEST_F(CameraCommands, Recognise_ChangesPrintsAFrameOnlyWhenItsResultTextChanges) {
    WriteTrainingFile(file, {"top=" + RowsPattern(1), "half=" + RowsPattern(5)});
    FakeV4l2Device& camera = rig.Add();
    Feed(camera, {1, 1, 5, 5, 5, 1, 1});
    const Outcome outcome = rig.Run(&tool::Recognise, {file, "cam:0", "--changes", "--last", "7"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.OutLines(),
              (Lines{"1 " + RowsPattern(1) + " 99проц.=top", "3 " + RowsPattern(5) + " 99проц.=half",
                     "6 " + RowsPattern(1) + " 99проц.=top"}));
    // Frames that print nothing still count towards --last.
    EXPECT_EQ(rig.waits, 7);
}

// There is no --last here, so the signal is what ends the run.
TEST_F(CameraCommands, Recognise_ASignalEndsTheRunWithStatusZeroAndTheCameraReleased) {
    WriteTrainingFile(file, {"top=" + RowsPattern(1)});
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        CameraRig run;
        FakeV4l2Device& camera = run.Add();
        run.onWait = [&camera, signal](int n) {
            if (n <= 2) camera.Send(RowsFrame(n));
            // raise returns after the handler has run, so the signal is already noted when this
            // wait ends. No frame 3 is sent, which leaves two output lines. Without a handler of
            // the command's own, the default action would end the test program.
            if (n == 3) ::raise(signal);
        };
        const Outcome outcome = run.Run(&tool::Recognise, {file, "cam:0"});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.OutLines().size(), 2u);
        ExpectReleased(camera);
        EXPECT_TRUE(DefaultHandler(signal)) << "the signal's handler was not put back";
    }
}

TEST_F(CameraCommands, Recognise_ACameraThatFailsPartWayIsOneLineAndStatusOne) {
    WriteTrainingFile(file, {"top=" + RowsPattern(1)});
    // `why` is the part of the message that tells the failures apart; the text before it is the
    // same for both.
    const struct {
        std::string what;
        std::function<void(FakeCameraSet&, FakeV4l2Device&)> fail;
        std::string why;
    } cases[] = {
        {"unplugged", [](FakeCameraSet& set, FakeV4l2Device& camera) { set.Unplug(camera); }, "unplugged"},
        {"an error", [](FakeCameraSet&, FakeV4l2Device& camera) { camera.FailNext(VIDIOC_DQBUF, EIO); },
         std::strerror(EIO)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CameraRig run;
        FakeV4l2Device& camera = run.Add();
        // Frame 3 is sent, and the camera fails as it is taken.
        run.onWait = [&](int n) {
            if (n <= 3) camera.Send(RowsFrame(n));
            // The order matters: the frame is sent first and the failure set up after it, so a
            // picture is on its way when the camera fails. Frames 1 and 2 are printed, frame 3 is
            // not.
            if (n == 3) c.fail(run.set, camera);
        };
        const Outcome outcome = run.Run(&tool::Recognise, {file, "cam:0", "--last", "5"});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.OutLines().size(), 2u);
        EXPECT_TRUE(outcome.err.starts_with("vevidadido-tool: cam:0: the camera failed at frame 3: ")) << outcome.err;
        EXPECT_NE(outcome.err.find(c.why), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        ExpectReleased(camera);
    }
}

TEST_F(CameraCommands, ACameraThatCannotBeOpenedIsStatusTwoWithTheReasonCamerasGives) {
    WriteTrainingFile(file, {"top=" + RowsPattern(1)});
    const struct {
        std::string what;
        std::function<void(CameraRig&)> setUp;
        std::string source;  // "<dev>" stands for the rig's device folder
        std::string message;
    } cases[] = {
        {"no camera at all", [](CameraRig&) {}, "cam:0",
         "no camera: nothing at <dev>/video* and no VEVIDADIDO_CAPTURE"},
        {"no such number", [](CameraRig& r) { r.Add(); }, "cam:1", "no camera number 1: there are 1"},
        {"not a number", [](CameraRig& r) { r.Add(); }, "cam:one",
         "no camera cam:one: a camera is named by its number"},
        {"no permission", [](CameraRig& r) { r.Add().FailNext(FakeV4l2Device::kOpen, EACCES, 10); }, "<dev>/video0",
         "cannot use the camera <dev>/video0: no permission; add yourself to the video group"},
        {"not a capture node",
         [](CameraRig& r) {
             // The node offers a picture format and size, yet its capabilities lack video capture,
             // so it has to be refused for what it is and not for want of a format.
             FakeCameraScript metadata = CameraOf(V4L2_PIX_FMT_YUYV, {{640, 480}});
             metadata.capabilities = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
             r.set.Add(r.dev.Path("video0"), metadata);
         },
         "<dev>/video0", "cannot use the camera <dev>/video0: not a capture node"},
        {"busy once listed", [](CameraRig& r) { r.Add().FailNext(FakeV4l2Device::kOpen, EBUSY, 10, 2); }, "cam:0",
         "cannot use camera 0, Fake Camera"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both commands must refuse a camera with the same status and message.
        for (const Command command : std::initializer_list<Command>{&tool::Recognise, &tool::Learn}) {
            CameraRig run;
            c.setUp(run);
            const auto dev = [&run](std::string text) {
                // Turns "<dev>/video0" into the path in this run's own folder, which is not known
                // when the table is written. 5 is the length of "<dev>".
                for (size_t at; (at = text.find("<dev>")) != std::string::npos;) text.replace(at, 5, run.dev.Root());
                return text;
            };
            std::vector<std::string> args{file, dev(c.source), "--last", "2"};
            // Learn takes a label between the file and the source, so its arguments become file,
            // k, source, --last, 2.
            if (command == Command(&tool::Learn)) args.insert(args.begin() + 1, "k");
            const Outcome outcome = run.Run(command, args);
            EXPECT_EQ(outcome.status, 2);
            EXPECT_EQ(outcome.out, "");
            EXPECT_TRUE(outcome.err.starts_with("vevidadido-tool: " + dev(c.message))) << outcome.err;
            // The refusal comes before the first wait, so no frame was asked for.
            EXPECT_EQ(run.waits, 0);
            if (c.source.starts_with("<dev>")) {
                // The words cameras lists the node with.
                std::ostringstream listed, unused;
                tool::Cameras({}, listed, unused, run.live.environment);
                // The reason runs from the first ": " to the end of that line. The heading of the
                // list also has a colon, but a line break follows it, so the search passes over
                // it.
                const std::string reason = listed.str().substr(listed.str().find(": ") + 2);
                EXPECT_NE(outcome.err.find(reason.substr(0, reason.find('\n'))), std::string::npos) << listed.str();
            }
        }
    }
    // Learn ran against this file in each case too, and must not have added a line or rewritten
    // it.
    EXPECT_EQ(platform::ReadWholeFile(file), "top=" + RowsPattern(1) + "\r\n");
}

TEST_F(CameraCommands, Recognise_AReaderOfThePipeGetsEachLineBeforeTheNextFrameIsTaken) {
    // Output held back until the stream is flushed, as a file stream's
    // buffer holds it, written then into a pipe.
    class PipeBuffer : public std::streambuf {
    public:
        explicit PipeBuffer(int fd) : fd_(fd) {}

    protected:
        // No put area is set up, so what the stream writes comes through here or through xsputn,
        // and it stays in held_ until a flush calls sync.
        int overflow(int c) override {
            held_ += char(c);
            return c;
        }
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            held_.append(s, size_t(n));
            return n;
        }
        // A short or failed write returns -1, which makes the flush set the stream's bad bit. The
        // held text is dropped in either case.
        int sync() override {
            const bool whole = ::write(fd_, held_.data(), held_.size()) == ssize_t(held_.size());
            held_.clear();
            return whole ? 0 : -1;
        }

    private:
        int fd_;
        std::string held_;
    };
    int ends[2];
    // Both ends are in this one thread, so a blocking read of the empty pipe would hang the test.
    // Non-blocking, it returns -1 and ends the loop in readAll.
    ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
    PipeBuffer buffer(ends[1]);
    std::ostream out(&buffer);
    std::string read;
    // Returns all that has been read since the start, not just the new part.
    const auto readAll = [&] {
        char bytes[4096];
        for (ssize_t n; (n = ::read(ends[0], bytes, sizeof bytes)) > 0;) read.append(bytes, size_t(n));
        return read;
    };

    WriteTrainingFile(file, {"top=" + RowsPattern(1)});
    FakeV4l2Device& camera = rig.Add();
    std::vector<std::string> seen;  // what the reader had before frame n was sent
    rig.onWait = [&](int n) {
        // Read before the frame is sent: at wait n the reader must already have the lines of
        // frames 1 to n - 1. Output flushed only at the end would leave these snapshots empty.
        seen.push_back(readAll());
        camera.Send(RowsFrame(n));
    };
    const Outcome outcome = rig.Run(&tool::Recognise, {file, "cam:0", "--last", "3"}, &out);
    EXPECT_EQ(outcome.status, 0);
    ASSERT_EQ(seen.size(), 3u);
    std::string expected;
    for (int n = 1; n <= 3; ++n) {
        // Compared before frame n's own line is added, so for n = 1 the reader must have nothing
        // yet.
        EXPECT_EQ(seen[size_t(n - 1)], expected) << "before frame " << n;
        expected += std::to_string(n) + " " + RowsPattern(n) + " " + StoreAnswer("=" + RowsPattern(n)) + "\n";
    }
    EXPECT_EQ(readAll(), expected);
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST_F(CameraCommands, Learn_LastRecordsThatManyFramesAndSavesWhatTheWindowSavesForThem) {
    const std::optional<std::string> old = Cp("Круг="_cp) + Ones() + "\r\n";
    const struct {
        std::vector<std::string> options;
        // --every 2 over five frames keeps 1, 3 and 5; --first 3 over four keeps 3 and 4.
        std::vector<int> stored;  // the frames stored, from 1
        bool dryRun;
    } cases[] = {
        {{"--last", "3"}, {1, 2, 3}, false},
        {{"--last", "5", "--every", "2"}, {1, 3, 5}, false},
        {{"--last", "4", "--first", "3"}, {3, 4}, false},
        {{"--last", "3", "--dry-run"}, {1, 2, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[1] + (c.options.size() > 2 ? " " + c.options[2] : ""));
        // An empty optional stands for no file, so each case runs once creating the file and once
        // adding to an old one.
        for (const std::optional<std::string>& before : {std::optional<std::string>{}, old}) {
            std::filesystem::remove(file);
            if (before) WriteBytes(file, *before);
            CameraRig run;
            FakeV4l2Device& camera = run.Add();
            run.onWait = [&camera](int n) { camera.Send(RowsFrame(n)); };
            std::vector<std::string> args{file, "Круг", "cam:0"};
            args.insert(args.end(), c.options.begin(), c.options.end());
            const Outcome outcome = run.Run(&tool::Learn, args);
            ASSERT_EQ(outcome.status, 0) << outcome.err;
            Lines frameLines;
            for (const int n : c.stored) frameLines.push_back(Cp("Круг="_cp) + RowsPattern(n));
            // A dry run must leave what was there, including no file at all. Otherwise the bytes
            // must equal a window save from the same start with the same lines.
            EXPECT_EQ(testsupport::ReadIfPresent(file),
                      c.dryRun ? before : WindowSaves(folder.Path("window.dat"), before, frameLines));
            const Lines lines = outcome.OutLines();
            // One line for each stored frame, then the closing summary. It is an assertion because
            // the loop below indexes the lines.
            ASSERT_EQ(lines.size(), c.stored.size() + 1);
            for (size_t i = 0; i < c.stored.size(); ++i)
                EXPECT_TRUE(lines[i].starts_with(std::to_string(c.stored[i]) + " " + RowsPattern(c.stored[i]) + " "))
                    << lines[i];
            // options[1] is the number after --last. Frames that are skipped are still taken: five
            // waits for the three stored with --every 2.
            EXPECT_EQ(run.waits, std::stoi(c.options[1]));
            ExpectReleased(camera);
        }
    }
}

TEST_F(CameraCommands, Learn_TellsWhenTheRecordingStartsAndHowManyFramesAreLeftOnceASecond) {
    FakeV4l2Device& camera = rig.Add();
    // Nothing arrives at the first two waits: the recording starts with the
    // camera's first frame.
    rig.onWait = [&camera](int n) {
        // Frame k arrives at wait k + 2, so twelve frames need 14 waits. The remainder keeps the
        // row count within the nine rows there are: wait 10 sends an all light frame.
        if (n > 2) camera.Send(RowsFrame(n % 10));
    };
    const Outcome outcome = rig.Run(&tool::Learn, {file, "k", "cam:0", "--last", "12", "--every", "3"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // At five frames a second the count is told after frames 5 and 10, which leaves 7 and 2.
    // Frames 1, 4, 7 and 10 are stored.
    EXPECT_EQ(outcome.err,
              "vevidadido-tool: recording 12 frames from cam:0 (5 a second, storing 4): hold the shape in front of "
              "the camera\n"
              "vevidadido-tool: 7 frames left\n"
              "vevidadido-tool: 2 frames left\n"
              "vevidadido-tool: recorded 12 frames\n");
    EXPECT_EQ(rig.waits, 14);
    EXPECT_EQ(outcome.OutLines().back(), "learnt 4 of 12 frames as \"k\"; the file now holds 4 lines");
}

// The two frames before the end have been printed, but recording is all or nothing: the file keeps
// its old bytes, or is still absent.
TEST_F(CameraCommands, Learn_StoppedOrFailingPartWayLeavesTheFileAsItWas) {
    const struct {
        std::string what;
        std::function<void(CameraRig&, FakeV4l2Device&)> end;
        std::string message;
    } cases[] = {
        {"SIGINT", [](CameraRig&, FakeV4l2Device&) { ::raise(SIGINT); }, "stopped before frame 3 of 5"},
        {"SIGTERM", [](CameraRig&, FakeV4l2Device&) { ::raise(SIGTERM); }, "stopped before frame 3 of 5"},
        {"unplugged", [](CameraRig& r, FakeV4l2Device& camera) { r.set.Unplug(camera); },
         "cam:0: the camera failed at frame 3 of 5: "},
    };
    const std::optional<std::string> olds[] = {std::nullopt, "old=" + Zeros() + "\r\n"};
    for (const auto& c : cases) {
        for (const auto& old : olds) {
            SCOPED_TRACE(c.what + (old ? " over a file" : " without a file"));
            std::filesystem::remove(file);
            if (old) WriteBytes(file, *old);
            CameraRig run;
            FakeV4l2Device& camera = run.Add();
            run.onWait = [&](int n) {
                // Nothing is sent at wait 3, so each ending comes with exactly two frames taken.
                if (n < 3) camera.Send(RowsFrame(n));
                if (n == 3) c.end(run, camera);
            };
            const Outcome outcome = run.Run(&tool::Learn, {file, "k", "cam:0", "--last", "5"});
            EXPECT_EQ(outcome.status, 1);
            EXPECT_EQ(testsupport::ReadIfPresent(file), old);
            EXPECT_EQ(outcome.OutLines().size(), 2u);
            EXPECT_NE(outcome.err.find("vevidadido-tool: " + c.message), std::string::npos) << outcome.err;
            EXPECT_NE(outcome.err.find(file + " is left as it was\n"), std::string::npos) << outcome.err;
            ExpectReleased(camera);
        }
    }
}

TEST_F(CameraCommands, Learn_FromACameraNeedsTheNumberOfFrames) {
    // With a camera present, the refusal can come only from the missing --last.
    rig.Add();
    const Outcome outcome = rig.Run(&tool::Learn, {file, "k", "cam:0"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_TRUE(outcome.err.starts_with("vevidadido-tool: learning from a camera takes --last N")) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
