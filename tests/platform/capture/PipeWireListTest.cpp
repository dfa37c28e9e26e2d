// The PipeWire side of the camera list where no daemon answers: what the
// suite sees on a machine without PipeWire. The list with a daemon is the
// e2e test's (tests/pipewire).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <optional>

#include "CaptureTestFiles.h"
#include "platform/capture/CaptureDrivers.h"
#include "platform/capture/PipeWireCameras.h"

namespace {

using namespace platform::capture;
using namespace capture_test;

TEST(PipeWireList, APipeWireEntryKeepsItsNodeNameWhole) {
    const struct {
        std::string list;
        std::vector<std::string> entries;
    } cases[] = {
        {"pipewire:cam", {"pipewire:cam"}},
        {"/a.y4m:pipewire:v4l2_input.usb-1:/frames", {"/a.y4m", "pipewire:v4l2_input.usb-1", "/frames"}},
        {"pipewire:a:pipewire:b", {"pipewire:a", "pipewire:b"}},
        {"pipewire", {"pipewire"}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCaptureList(c.list), c.entries) << "\"" << c.list << "\"";
}

// Points XDG_RUNTIME_DIR at a folder of the test's for its lifetime.
class RuntimeFolder {
public:
    RuntimeFolder() {
        if (const char* old = getenv("XDG_RUNTIME_DIR")) old_ = old;
        unsetenv("PIPEWIRE_REMOTE");
        setenv("XDG_RUNTIME_DIR", folder_.Root().c_str(), 1);
    }
    ~RuntimeFolder() {
        if (old_) {
            setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    std::string Path(const std::string& name) const { return folder_.Path(name); }

private:
    TempFolder folder_;
    std::optional<std::string> old_;
};

// A socket where the daemon's would be that takes connections and never
// answers, as a hung daemon does.
class SilentDaemon {
public:
    explicit SilentDaemon(const std::string& path) {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        EXPECT_EQ(listen(fd_, 8), 0);
    }
    ~SilentDaemon() { close(fd_); }

private:
    int fd_ = -1;
};

TEST(PipeWireList, WithoutADaemonOrWithOneThatDoesNotAnswerTheListIsTheOtherCamerasAndANamedOneIsMissing) {
    RuntimeFolder runtime;
    TempFolder files;
    const std::string clip = files.Path("clip.y4m");
    WriteFile(clip, MakeY4m(" W4 H2", {SolidFrame(4, 2, 0xFFFFFF)}, Subsampling::S420));
    for (bool silent : {false, true}) {
        std::optional<SilentDaemon> daemon;
        if (silent) daemon.emplace(runtime.Path("pipewire-0"));
        CaptureEnvironment env{"pipewire:cam:" + clip, files.Path("no-dev"), nullptr};
        env.pipeWire = true;
        const CaptureDeviceReport report = ListCaptureDevices(env);
        ASSERT_EQ(report.usable.size(), 1u) << silent;
        EXPECT_EQ(report.usable[0].driver.path, clip);
        ASSERT_EQ(report.leftOut.size(), 1u);
        EXPECT_EQ(report.leftOut[0].path, "pipewire:cam");
        EXPECT_EQ(report.leftOut[0].problem, CaptureProblem::Missing);
        EXPECT_FALSE(ListPipeWireCameras()) << silent;
    }
}

}  // namespace
