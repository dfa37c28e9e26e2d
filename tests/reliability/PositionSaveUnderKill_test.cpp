// The window-position stores killed with SIGKILL part way through a save.
// A child process changes one value of an INI file beside the program, or of
// the registry stand-in under the configuration folder, while the test stops
// it under ptrace at every system call of the save, entry and exit, and
// kills it there. The file must then hold its old bytes up to the rename
// and its new bytes after it: never a cut or empty file, whatever the
// moment.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "platform/os/Registry.h"
#include "tests/reliability/KillTesting.h"

using namespace reliability;

namespace {

class PositionSaveUnderKill : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Valid()); }

    // Kills `save` at every stop of its system calls, with `old` in `file`
    // before each run, and checks the file after each kill. Returns the
    // number of kills.
    int KillAtEveryStop(const std::string& file, const std::string& old, const std::function<void()>& save) {
        const auto child = [&] {
            ::raise(SIGUSR1);
            save();
            ::raise(SIGUSR2);
            ::_exit(0);
        };
        folder.Empty();
        MakeFolderOf(file);
        WriteRaw(file, old);
        bool killed = false;
        const std::vector<Stop> all = TraceChild(child, -1, killed);
        EXPECT_FALSE(killed);
        const auto fresh = platform::ReadWholeFile(file);
        EXPECT_TRUE(fresh);
        EXPECT_NE(*fresh, old) << "the save changes the file";
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Stop& s) { return IsRename(s.nr); }))
            << "the new file is renamed into place";

        int kills = 0;
        bool sawOld = false, sawNew = false;
        for (int k = 0; k < int(all.size()); ++k) {
            folder.Empty();
            MakeFolderOf(file);
            WriteRaw(file, old);
            const std::vector<Stop> stops = TraceChild(child, k, killed);
            if (!killed) continue;
            ++kills;
            const bool renamed =
                std::any_of(stops.begin(), stops.end(), [](const Stop& s) { return !s.entry && IsRename(s.nr); });
            const Stop& last = stops.back();
            const auto now = platform::ReadWholeFile(file);
            EXPECT_TRUE(now == (renamed ? *fresh : old))
                << "killed at stop " << k << (last.entry ? ", entry of " : ", exit of ") << last.nr << ": "
                << now.value_or("(no file)").size() << " bytes";
            (renamed ? sawNew : sawOld) = true;
        }
        EXPECT_TRUE(sawOld && sawNew) << "kills on both sides of the rename";
        return kills;
    }

    void MakeFolderOf(const std::string& file) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    }

    TempFolder folder;
};

// An INI file of many sections, as several forms keep their places in it.
std::string ManySections() {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "[Form" + std::to_string(i) + "]\r\nLeft=" + std::to_string(i) + "\r\nTop=105\r\n";
    return text;
}

TEST_F(PositionSaveUnderKill, KilledAtAnySystemCallOfAnIniSaveTheFileHoldsTheOldOrTheNewBytes) {
    if (!TracingWorks()) GTEST_SKIP() << "ptrace is not allowed here";
    const std::string file = folder.Path("positions.ini");
    const int kills = KillAtEveryStop(
        file, ManySections(), [&] { platform::WritePrivateProfileStringA("Form150", "Left", "-20", file.c_str()); });
    std::cout << "[          ] " << kills << " kills at the system calls of an INI save\n";
    EXPECT_GE(kills, 20);
}

TEST_F(PositionSaveUnderKill, KilledAtAnySystemCallOfARegistrySaveTheFileHoldsTheOldOrTheNewBytes) {
    if (!TracingWorks()) GTEST_SKIP() << "ptrace is not allowed here";
    // The child's store lives under this test's folder.
    const std::string config = folder.Path("config");
    const auto useConfig = [&] { ::setenv("XDG_CONFIG_HOME", config.c_str(), 1); };
    std::string old = "Vevidadido registry\n";
    for (int i = 0; i < 300; ++i)
        old += "\n[HKEY_CURRENT_USER\\Software\\Form" + std::to_string(i) + "]\n\"Left\"=dword:00000014\n";
    const std::string file = config + "/Vevidadido/registry.reg";
    const int kills = KillAtEveryStop(file, old, [&] {
        useConfig();
        platform::HKEY key = 0;
        if (platform::RegOpenKeyExA(platform::HKEY_CURRENT_USER, "Software\\Form150", 0, platform::KEY_WRITE, &key) !=
            platform::ERROR_SUCCESS)
            ::_exit(3);
        const int32_t left = -20;
        platform::RegSetValueExA(key, "Left", 0, platform::REG_DWORD, reinterpret_cast<const uint8_t*>(&left), 4);
    });
    std::cout << "[          ] " << kills << " kills at the system calls of a registry save\n";
    EXPECT_GE(kills, 20);
}

}  // namespace
