// The built tool on a live source, as a process of its own with the real
// 200 ms between frames: cam:0 is a clip named in VEVIDADIDO_CAPTURE, which
// the capture list offers as device 0 and which plays on, looped, as a
// camera would. A pipe reader gets each line while the tool runs, SIGTERM
// ends recognise with status 0, and SIGINT ends learn with the file as it
// was.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "ToolTestSupport.h"
#include "platform/capture/CaptureDrivers.h"
#include "platform/os/Files.h"
#include "tests/platform/capture/CaptureTestFiles.h"

namespace {

using namespace tool_test;

constexpr int kPatience = 10'000;  // ms: far beyond a few frames

// The tool running with its standard output and error in pipes.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::string& captureList) {
        int out[2], err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::dup2(err[1], STDERR_FILENO);
            ::setenv(platform::capture::kCaptureListVariable, captureList.c_str(), 1);
            std::vector<char*> argv{const_cast<char*>(VV_TOOL_BINARY)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(VV_TOOL_BINARY, argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Child() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }

    // The next line of standard output or error, without its newline;
    // nothing when none comes within kPatience.
    std::optional<std::string> OutLine() { return LineOf(out_, outHeld_); }
    std::optional<std::string> ErrLine() { return LineOf(err_, errHeld_); }
    // Whole lines read from standard output along with the last one taken.
    long OutLinesWaiting() const { return std::count(outHeld_.begin(), outHeld_.end(), '\n'); }
    bool Running() { return !status_ && ::waitpid(pid_, nullptr, WNOHANG) == 0; }
    void Signal(int signal) { ::kill(pid_, signal); }
    // The exit status; -1 when it was ended by a signal or took too long.
    int Exit() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
        int wait = 0;
        while (::waitpid(pid_, &wait, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) return -1;
            ::usleep(10'000);
        }
        status_ = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
        return *status_;
    }
    // What is left of standard error once the tool has ended.
    std::string RestOfErr() {
        std::string rest = errHeld_;
        char bytes[4096];
        for (ssize_t n; (n = ::read(err_, bytes, sizeof bytes)) > 0;) rest.append(bytes, size_t(n));
        return rest;
    }

private:
    static std::optional<std::string> LineOf(int fd, std::string& held) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
        for (;;) {
            if (const size_t end = held.find('\n'); end != std::string::npos) {
                std::string line = held.substr(0, end);
                held.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd ready{fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, int(left.count())) <= 0) return std::nullopt;
            char bytes[4096];
            const ssize_t n = ::read(fd, bytes, sizeof bytes);
            if (n <= 0) return std::nullopt;
            held.append(bytes, size_t(n));
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outHeld_, errHeld_;
    std::optional<int> status_;
};

class LiveProcess : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBytes(clip, capture_test::MakeY4m(" W176 H144 F5:1 C444",
                                               {CellFrame([](int, int y) { return y < 2 ? kBlack : kWhite; })},
                                               capture_test::Subsampling::S444));
    }

    capture_test::TempFolder folder;
    std::string file = folder.Path("Vevidadido.dat");
    std::string clip = folder.Path("clip.y4m");
    std::string pattern = PatternOf([](int, int y) { return y < 2; });
};

TEST_F(LiveProcess, Recognise_APipeReaderGetsEachLineWhileItRunsAndSigtermEndsItWithStatusZero) {
    WriteTrainingFile(file, {"two=" + pattern});
    Child tool({"recognise", file, "cam:0"}, clip);
    // Each line comes alone, 200 ms after the one before (a few more when
    // this reader was held up); held back in the tool's 4 KiB buffer they
    // would come 35 at a time, once it filled.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(tool.OutLine(), std::to_string(n) + " " + pattern + " 99проц.=two");
        EXPECT_LT(tool.OutLinesWaiting(), 10) << "lines come in bulk";
        EXPECT_TRUE(tool.Running());
    }
    tool.Signal(SIGTERM);
    EXPECT_EQ(tool.Exit(), 0);
    EXPECT_EQ(tool.RestOfErr(), "");
}

TEST_F(LiveProcess, Learn_InterruptedSavesNothingAndExitsWithStatusOne) {
    const std::string old = "old=" + Zeros() + "\r\n";
    WriteBytes(file, old);
    Child tool({"learn", file, "k", "cam:0", "--last", "1000"}, clip);
    const auto started = tool.ErrLine();
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->starts_with("vevidadido-tool: recording 1000 frames from cam:0")) << *started;
    EXPECT_TRUE(tool.OutLine()) << "no frame was stored";
    tool.Signal(SIGINT);
    EXPECT_EQ(tool.Exit(), 1);
    EXPECT_NE(tool.RestOfErr().find("stopped before frame"), std::string::npos);
    EXPECT_EQ(platform::ReadWholeFile(file), old);
}

}  // namespace
