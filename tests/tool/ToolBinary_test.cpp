// The built vevidadido-tool as a program of its own: main hands the
// arguments over, writes to the real streams and exits with the status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "ToolTestSupport.h"
#include "platform/capture/CaptureDrivers.h"
#include "platform/os/Cp1251.h"
#include "tests/platform/capture/CaptureTestFiles.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace toolBinary_test {

namespace {

struct Ran {
    int status = -1;
    std::string output;  // standard output and standard error together
};

Ran RunBinary(const std::string& arguments) {
    Ran ran;
    // `2>&1` puts both streams into the one pipe popen reads, so an exact comparison of `output`
    // also shows that nothing else was said on either. The shell splits the text, so the tests
    // quote the paths in `arguments`.
    const std::string command = std::string(VV_TOOL_BINARY) + " " + arguments + " 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return ran;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) ran.output.append(buffer, n);
    const int wait = ::pclose(pipe);
    // The exit code has a meaning only after a normal exit; an end by a signal gives -1, which no
    // test here expects.
    ran.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return ran;
}

TEST(ToolBinary, ToolBinary_HelpExitsZeroAndAMissingFileExitsTwo) {
    const Ran help = RunBinary("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("Usage: vevidadido-tool COMMAND")) << help.output;

    capture_test::TempFolder folder;
    const std::string missing = folder.Path("missing.dat");
    const Ran run = RunBinary("check '" + missing + "'");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output,
              "vevidadido-tool: cannot read the training file " + missing + ": No such file or directory\n");

    // No command at all is a usage error, with the same status as a training file that cannot be
    // read.
    EXPECT_EQ(RunBinary("").status, 2);
}

TEST(ToolBinary, ToolBinary_VersionAndACommandsHelpExitZero) {
    const Ran version = RunBinary("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string("vevidadido-tool ") + VV_VERSION + "\n");
    const Ran help = RunBinary("check --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("Usage: vevidadido-tool check FILE\n")) << help.output;
}

TEST(ToolBinary, ToolBinary_WritesUtf8ToItsStandardOutput) {
    capture_test::TempFolder folder;
    tool_test::WriteTrainingFile(folder.Path("a.dat"), {std::string("Круг="_cp) + tool_test::Ones()});
    const Ran run = RunBinary("show '" + folder.Path("a.dat") + "'");
    EXPECT_EQ(run.status, 0);
    // The label was written in Windows-1251, so finding it in UTF-8 here shows that the conversion
    // reaches the real output stream.
    EXPECT_TRUE(run.output.starts_with("line 1: \"Круг\"\n...........\n")) << run.output;
}

TEST(ToolBinary, ToolBinary_CamerasOnAMachineWithoutCamerasSaysSoAndExitsZero) {
    if (!platform::capture::V4l2DeviceNodes("/dev").empty()) GTEST_SKIP() << "this machine has /dev/video nodes";
    const char* saved = std::getenv(platform::capture::kCaptureListVariable);
    // Copied before unsetenv, which may invalidate the pointer from getenv. Afterwards `saved`
    // serves only to tell an unset variable from one set to an empty text.
    const std::string list = saved ? saved : "";
    ::unsetenv(platform::capture::kCaptureListVariable);
    // The child inherits this process's environment, so the variable must be gone before this
    // call. It is put back before the checks, for tests that run later in the same process.
    const Ran run = RunBinary("cameras");
    if (saved) ::setenv(platform::capture::kCaptureListVariable, list.c_str(), 1);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.output.starts_with("No capture device: nothing at /dev/video* and no VEVIDADIDO_CAPTURE entry.\n"))
        << run.output;
}

}  // namespace

}  // namespace toolBinary_test
