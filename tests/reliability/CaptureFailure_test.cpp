// A camera that goes wrong while the program runs: the file standing in for
// it is cut in the middle of a frame, overwritten with garbage or emptied,
// or ends in a partial frame from the start. The preview turns empty (the
// panel's own white picture shows) and the file is opened again every
// second, and the program goes on sampling, learning, recognising and
// saving.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/reliability/KillTesting.h"
#include "tests/reliability/ProgramHarness.h"

using namespace reliability;

namespace {

std::string Percent(const std::string& score, const std::string& label) {
    return score + std::string("проц.="_cp) + label;
}

std::string Garbage(std::size_t size) {
    std::mt19937 random(3);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = char(random() % 256);
    return bytes;
}

TEST(CaptureFailure, TheProgramKeepsSamplingLearningAndSavingWhenTheCameraFails) {
    const std::string twoFrames = DarkLeftFrames(2, 88);
    const std::size_t frameBytes = (twoFrames.size() - twoFrames.find('\n') - 1) / 2;
    const std::string header = twoFrames.substr(0, twoFrames.find('\n') + 1);
    const struct {
        const char* name;
        std::string video;
        std::function<std::string()> damage;  // the file's new bytes, or none
        // A file that never yields a frame again leaves the empty preview;
        // one that fails at its partial last frame plays its first frame
        // again each time it is opened, so either picture may be sampled.
        bool alwaysEmpty;
    } cases[] = {
        {"cut in the middle of a frame", twoFrames, [&] { return twoFrames.substr(0, header.size() + frameBytes / 2); },
         true},
        {"overwritten with garbage", twoFrames, [&] { return Garbage(twoFrames.size()); }, true},
        {"emptied", twoFrames, [] { return std::string(); }, true},
        {"a partial last frame from the start", twoFrames.substr(0, twoFrames.size() - frameBytes / 3), nullptr, false},
    };
    const std::string emptyPreview(99, '1');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramHarness program(c.video);
        ASSERT_TRUE(program.WaitForResult(Percent("0", "")));
        if (c.damage) WriteRaw(program.VideoPath(), c.damage());
        // A few preview frames and ticks on the damaged file.
        program.Display().RunUntil([] { return false; }, 1000);
        ASSERT_TRUE(program.MainWindowAlive());

        const std::string label = std::string("после"_cp);
        program.RememberAs(label, false);
        ASSERT_TRUE(program.WaitForResult(Percent("99", label))) << program.ResultText();
        program.Click(*program.Root().SaveButton);
        const std::string saved = platform::ReadWholeFile(program.TrainingFile()).value_or("(none)");
        if (c.alwaysEmpty) {
            EXPECT_EQ(saved, label + "=" + emptyPreview + "\r\n");
        } else {
            EXPECT_TRUE(saved == label + "=" + DarkLeftPattern(6) + "\r\n" ||
                        saved == label + "=" + emptyPreview + "\r\n")
                << saved;
        }
    }
}

}  // namespace
