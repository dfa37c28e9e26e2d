// The form's position stores on their own: which store a key names, and
// what each one reads when only part of the position was saved. The form
// tests cover when the form reads and writes.
#include "window/FormPosition.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "WindowTesting.h"
#include "platform/os/Paths.h"
#include "platform/os/Registry.h"
#include "platform/window/Geometry.h"
#include "platform/window/Styles.h"

namespace {

using namespace platform;
using namespace wtest;

// Every test starts with the same form at a known place and with XDG_CONFIG_HOME pointing at a
// folder of its own. The variable is set in the constructor body, after the form_ member has been
// built, so only what runs from then on sees it.
class FormPositionTest : public WindowTest {
protected:
    FormPositionTest() {
        setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        // Left 20, top 30, width 400 and height 300 make the rectangle {20, 30, 420, 330} that the
        // tests compare with.
        SetWindowPos(form_->Control(), 0, 20, 30, 400, 300, SWP_NOZORDER);
    }
    ~FormPositionTest() override {
        // The form is dropped by hand because members are destroyed only after this body, when the
        // folder and the variable would already be gone.
        form_.reset();
        std::filesystem::remove_all(config_);
        unsetenv("XDG_CONFIG_HOME");
    }

    HWND Window() const { return form_->Control(); }
    RECT Bounds() const {
        RECT r{};
        GetWindowRect(Window(), &r);
        return r;
    }
    // A name beside the program that no other test process uses.
    static std::string Unique(const char* stem) { return stem + std::to_string(getpid()); }

    // Binary mode keeps each \r\n as written. The temporary stream closes at the end of the
    // statement, so the file is complete before a store reads it.
    static void WriteFile(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path config_ = std::filesystem::temp_directory_path() / Unique("vv_position_");
    std::unique_ptr<TQXMainForm> form_ = std::make_unique<TQXMainForm>(0);
};

TEST(FormPosition, FormPosition_TheKeyNamesItsStore) {
    struct Case {
        const char* key;
        window::TPositionStore store;
    };
    // An empty key stores nothing, ".ini" followed by a backslash picks the file even when the
    // section after it is empty, and the other keys go to the registry.
    const Case cases[] = {
        {"", &window::NoPositionStore},
        {"settings.ini\\Main", &window::IniPositionStore},
        {"dir\\settings.ini\\Main", &window::IniPositionStore},
        {"settings.ini\\", &window::IniPositionStore},
        {"settings.INI\\Main", &window::RegistryPositionStore},  // compared case-sensitively
        {"settings.ini", &window::RegistryPositionStore},        // no section: not a file key
        {"Example\\Window", &window::RegistryPositionStore},
    };
    for (const Case& c : cases) EXPECT_EQ(window::PositionStoreFor(c.key), c.store) << c.key;
}

TEST_F(FormPositionTest, FormPosition_IniReadAppliesTheSavedKeysAndKeepsTheRest) {
    const std::string name = Unique("vv_partial_") + ".ini";
    const std::string file = ExecutableFolder() + name;
    const std::string key = name + "\\Main";
    // No file: nothing changes.
    std::filesystem::remove(file);
    // The last argument gives the direction: false reads the position into the window, true writes
    // it out.
    window::IniPositionStore(Window(), key, false);
    EXPECT_EQ(Bounds(), (RECT{20, 30, 420, 330}));
    // Left and Height saved, in another section a Top that is not ours.
    WriteFile(file, "[Other]\r\nTop=1\r\n[Main]\r\nHeight=50\r\nLeft=7\r\n");
    window::IniPositionStore(Window(), key, false);
    // Left becomes 7 and the width stays 400, so right is 407; Top stays 30 and the height becomes
    // 50, so bottom is 80.
    EXPECT_EQ(Bounds(), (RECT{7, 30, 407, 80}));
    // This file lies beside the program and not in config_, so the fixture's clean-up does not
    // reach it.
    std::filesystem::remove(file);
}

TEST_F(FormPositionTest, FormPosition_IniKeyWithAFolderWritesInThatFolderBesideTheProgram) {
    const std::string folder = Unique("vv_folder_");
    std::filesystem::create_directory(ExecutableFolder() + folder);
    // The path ends at ".ini" and all that follows is the section, so the second backslash stays
    // inside the name [Main\Sub].
    window::IniPositionStore(Window(), folder + "\\pos.ini\\Main\\Sub", true);
    EXPECT_EQ(ReadFile(ExecutableFolder() + folder + "/pos.ini"),
              "[Main\\Sub]\r\nLeft=20\r\nTop=30\r\nWidth=400\r\nHeight=300\r\n");
    std::filesystem::remove_all(ExecutableFolder() + folder);
}

TEST_F(FormPositionTest, FormPosition_RegistryReadAppliesTheSavedValuesAndKeepsTheRest) {
    const std::string name = Unique("vv_partial_");
    // No key: nothing changes.
    window::RegistryPositionStore(Window(), name, false);
    EXPECT_EQ(Bounds(), (RECT{20, 30, 420, 330}));
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, ("Software\\" + name).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // Four-byte integers, to match the size of 4 passed with REG_DWORD below.
    const int32_t top = 44, width = 210;
    RegSetValueExA(key, "Top", 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&top), 4);
    RegSetValueExA(key, "Width", 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&width), 4);
    RegCloseKey(key);
    window::RegistryPositionStore(Window(), name, false);
    // Top 44 with the kept height of 300 ends at 344, and the kept Left of 20 with width 210 ends
    // at 230.
    EXPECT_EQ(Bounds(), (RECT{20, 44, 230, 344}));
}

TEST_F(FormPositionTest, FormPosition_RegistryWriteThenReadRestoresTheBounds) {
    const std::string name = Unique("vv_round_") + "\\Window";
    window::RegistryPositionStore(Window(), name, true);
    // Moves the window away from the saved place, so the bounds checked next can only come from
    // the read.
    SetWindowPos(Window(), 0, 1, 2, 30, 40, SWP_NOZORDER);
    window::RegistryPositionStore(Window(), name, false);
    EXPECT_EQ(Bounds(), (RECT{20, 30, 420, 330}));
    // The nothing store leaves both the window and the stores alone.
    SetWindowPos(Window(), 0, 1, 2, 30, 40, SWP_NOZORDER);
    window::NoPositionStore(Window(), name, false);
    // The key still holds a saved position here, yet the window stays where it was moved: 1 + 30 =
    // 31 and 2 + 40 = 42.
    EXPECT_EQ(Bounds(), (RECT{1, 2, 31, 42}));
}

}  // namespace
