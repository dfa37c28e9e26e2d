// The PipeWire side of the camera list where no daemon answers: what the
// suite sees on a machine without PipeWire. The list with a daemon is the
// e2e test's (tests/pipewire). Likewise the camera portal of a sandbox where
// it cannot be had: no session bus, a bus that never answers, a bus without
// the portal; the portal that answers is tests/pipewire/camera_portal.sh's.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

#include "CaptureTestFiles.h"
#include "platform/capture/CameraPortal.h"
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

// Sets or unsets an environment variable for the object's lifetime.
class Variable {
public:
    Variable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        Set(value);
    }
    ~Variable() { Set(old_); }

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

// A session bus of its own that starts no services: no portal on it.
class EmptyBus {
public:
    explicit EmptyBus(const TempFolder& folder) {
        const std::string config = folder.Path("bus.conf");
        WriteFile(config,
                  "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                  "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig><type>session</type><listen>unix:tmpdir=" +
                      folder.Root() +
                      "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                      "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                      "<allow own=\"*\"/></policy></busconfig>\n");
        const std::string command =
            "dbus-daemon --config-file=" + config + " --fork --print-address=1 --print-pid=1 --nopidfile 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        if (!out) return;
        char line[512];
        if (fgets(line, sizeof line, out)) address_ = std::string(line, strcspn(line, "\n"));
        if (fgets(line, sizeof line, out)) pid_ = atoi(line);
        pclose(out);
    }
    ~EmptyBus() {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }
    const std::string& Address() const { return address_; }

private:
    std::string address_;
    int pid_ = 0;
};

TEST(CameraPortal, WithoutAPortalToAskEachCallFailsWithTheSameLineWithinItsWait) {
    TempFolder folder;
    const std::string runtime = folder.Path("runtime");
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    std::optional<SilentDaemon> silent;
    std::optional<EmptyBus> empty;
    const struct {
        const char* what;
        std::string reason;  // a part of the line
        int wait;            // ms
    } cases[] = {
        {"no bus", "no session bus", 100},
        {"a bus that never answers", "the session bus does not answer", 100},
        // A bus that answers: it says at once that nothing owns the name.
        {"a bus without the portal", "the desktop's camera portal cannot be used: ", 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<std::string> address;
        if (c.reason.starts_with("the session bus")) silent.emplace(runtime + "/bus");
        if (c.reason.starts_with("the desktop's")) {
            empty.emplace(folder);
            if (empty->Address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
            address = empty->Address();
        }
        Variable bus("DBUS_SESSION_BUS_ADDRESS", address);
        Variable folderOfBus("XDG_RUNTIME_DIR", runtime);
        ResetCameraPortal();
        const auto first = OpenCameraPortalRemote(std::chrono::milliseconds(c.wait));
        ASSERT_FALSE(first);
        EXPECT_NE(first.Error().find(c.reason), std::string::npos) << first.Error();
        // Kept: asked again, the same answer without asking the bus.
        silent.reset();
        EXPECT_EQ(OpenCameraPortalRemote(std::chrono::milliseconds(100)).Error(), first.Error());
    }
    ResetCameraPortal();
}

}  // namespace
