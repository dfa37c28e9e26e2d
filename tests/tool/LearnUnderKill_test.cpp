// learn killed with SIGKILL part way. A child process runs the whole learn
// command under ptrace and is killed at every one of its system calls, on
// entry and on exit: while it loads the training file, plays the clip, and
// saves. The training file must then hold exactly the old bytes, up to the
// rename of the save, and exactly the new ones after it; its backup holds the
// earlier backup or the old bytes, and the old bytes once the file changed.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <optional>

#include "ToolTestSupport.h"
#include "tests/platform/capture/CaptureTestFiles.h"
#include "tests/reliability/KillTesting.h"

namespace {

using namespace tool_test;
using reliability::Stop;

class LearnUnderKill : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Valid());
        std::vector<platform::capture::CaptureFrame> frames;
        for (int rows = 1; rows <= 3; ++rows)
            frames.push_back(CellFrame([rows](int, int y) { return y < rows ? kBlack : kWhite; }));
        reliability::WriteRaw(clip,
                              capture_test::MakeY4m(" W176 H144 F5:1 C444", frames, capture_test::Subsampling::S444));
    }

    // The old content in place, or no file, a backup of an earlier save,
    // and nothing else but the clip.
    void Restore(const std::optional<std::string>& old) {
        for (const std::string& name : folder.Names())
            if (folder.Path(name) != clip) std::filesystem::remove(folder.Path(name));
        if (old) reliability::WriteRaw(file, *old);
        reliability::WriteRaw(backup, earlier);
    }

    // Runs learn in a traced child, the whole command counted.
    std::vector<Stop> TraceLearn(int killAt, bool& killed) {
        return reliability::TraceChild(
            [this] {
                ::raise(SIGUSR1);
                const Outcome outcome = RunTool({"learn", file, "k", clip});
                ::raise(SIGUSR2);
                ::_exit(outcome.status);
            },
            killAt, killed);
    }

    testsupport::TempFolder folder;
    std::string file = folder.Path("Vevidadido.dat");
    std::string backup = file + ".bak";
    std::string earlier = "earlier=" + Zeros() + "\r\n";
    std::string clip = folder.Path("clip.y4m");
};

TEST_F(LearnUnderKill, KilledAtAnySystemCallTheFileHoldsTheOldOrTheNewBytes) {
    if (!reliability::TracingWorks()) GTEST_SKIP() << "ptrace is not allowed here";
    std::string many;
    for (int i = 0; i < 300; ++i) many += "old" + std::to_string(i) + "=" + Zeros() + "\r\n";
    const std::optional<std::string> olds[] = {many, std::nullopt};
    int kills = 0;
    for (const auto& old : olds) {
        SCOPED_TRACE(old ? std::to_string(old->size()) + " bytes before" : "no file before");
        Restore(old);
        bool killed = false;
        const std::vector<Stop> all = TraceLearn(-1, killed);
        ASSERT_FALSE(killed);
        const std::optional<std::string> fresh = testsupport::ReadIfPresent(file);
        ASSERT_TRUE(fresh);
        ASSERT_NE(fresh, old);
        // The file it replaces is kept first, when there is one.
        const auto renamesOf = [](const std::vector<Stop>& stops) {
            return std::count_if(stops.begin(), stops.end(),
                                 [](const Stop& s) { return !s.entry && reliability::IsRename(s.nr); });
        };
        const long renames = old ? 2 : 1;
        ASSERT_EQ(renamesOf(all), renames);
        ASSERT_EQ(testsupport::ReadIfPresent(backup), old ? old : earlier);

        for (int k = 0; k < int(all.size()); ++k) {
            Restore(old);
            const std::vector<Stop> stops = TraceLearn(k, killed);
            if (!killed) continue;
            ++kills;
            const long done = renamesOf(stops);
            const Stop& last = stops.back();
            ASSERT_EQ(testsupport::ReadIfPresent(file), done == renames ? fresh : old)
                << "killed at stop " << k << " of " << all.size() << (last.entry ? ", entry of " : ", exit of ")
                << last.nr;
            ASSERT_EQ(testsupport::ReadIfPresent(backup), old && done >= 1 ? old : earlier)
                << "the backup, killed at stop " << k << " of " << all.size();
        }
    }
    std::cout << "[          ] " << kills << " kills at the system calls of learn\n";
    EXPECT_GE(kills, 200);
}

}  // namespace
