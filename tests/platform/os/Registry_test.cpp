/*
 * Checks the Windows-style registry calls against the text file that stores them. The fixture
 * points XDG_CONFIG_HOME at a fresh folder, so a test starts with no store and does not touch the
 * user's own settings; the old setting comes back afterwards. Tests create or open a key, use its
 * handle for values and close it, then look at the returned status, the values read back or the
 * file itself.
 */
#include "platform/os/Registry.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace platform;

// Every test gets its own configuration folder.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("reg_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // The pointer from getenv may go stale once setenv changes the variable, so the text is
        // copied first. The flag tells TearDown whether to restore the variable or to unset it.
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_) setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(dir_);
    }

    static LSTATUS SetDword(HKEY key, const char* name, uint32_t v) {
        return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&v), 4);
    }

    std::filesystem::path dir_;
    std::string old_;
    bool hadOld_ = false;
};

TEST_F(RegistryTest, Registry_FileLivesUnderTheConfigurationFolder) {
    EXPECT_EQ(RegistryFilePath(), (dir_ / "Vevidadido" / "registry.reg").string());
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(RegistryFilePath(), std::string(home) + "/.config/Vevidadido/registry.reg");
    }
}

TEST_F(RegistryTest, Registry_OpeningAMissingKeyFailsAndCreatesNothing) {
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Example\\Window", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(RegistryFilePath()));
}

TEST_F(RegistryTest, Registry_DwordValuesSurviveInTheFileAndReadBackCaseInsensitively) {
    HKEY key = 0;
    uint32_t disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Example\\Window", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(SetDword(key, "Left", 20), ERROR_SUCCESS);
    // -7 is stored as its unsigned bit pattern, 2^32 - 7 or fffffff9 in hex, and comes back as -7
    // when read into an int32_t below.
    ASSERT_EQ(SetDword(key, "Top", uint32_t(-7)), ERROR_SUCCESS);
    RegCloseKey(key);

    std::ifstream in(RegistryFilePath());
    std::stringstream text;
    text << in.rdbuf();
    // Values are written as eight hex digits, so 20 shows as 00000014. The test asks for no flush:
    // once the key is closed, the file must hold both values.
    EXPECT_NE(text.str().find("[HKEY_CURRENT_USER\\Software\\Example\\Window]\n"
                              "\"Left\"=dword:00000014\n\"Top\"=dword:fffffff9\n"),
              std::string::npos);

    HKEY read = 0;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\EXAMPLE\\window", 0, KEY_READ, &read), ERROR_SUCCESS);
    int32_t value = 0;
    uint32_t size = 4, type = 0;
    ASSERT_EQ(RegQueryValueExA(read, "top", nullptr, &type, reinterpret_cast<uint8_t*>(&value), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(value, -7);
    // The size is both input and output: room in the buffer going in, bytes of the value coming
    // out, so it is set again before each query.
    size = 4;
    EXPECT_EQ(RegQueryValueExA(read, "Width", nullptr, nullptr, reinterpret_cast<uint8_t*>(&value), &size),
              ERROR_FILE_NOT_FOUND);
    RegCloseKey(read);

    uint32_t again = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Example\\Window", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, &again),
              ERROR_SUCCESS);
    EXPECT_EQ(again, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
}

TEST_F(RegistryTest, Registry_SmallBufferAnswersMoreDataWithTheNeededSize) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\T", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    const uint8_t text[] = "Form";
    // The 5 counts the four letters and the closing null, which is stored with the text.
    ASSERT_EQ(RegSetValueExA(key, "Caption", 0, REG_SZ, text, 5), ERROR_SUCCESS);
    uint8_t small[2];
    uint32_t size = 2;
    EXPECT_EQ(RegQueryValueExA(key, "Caption", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    // The call reports the 5 bytes it needs in place of the 2 on offer, so a caller can size its
    // buffer and ask again.
    EXPECT_EQ(size, 5u);
    uint8_t buf[8] = {};
    size = sizeof buf;
    uint32_t type = 0;
    ASSERT_EQ(RegQueryValueExA(key, "Caption", nullptr, &type, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(reinterpret_cast<char*>(buf), "Form");
    RegCloseKey(key);
}

TEST_F(RegistryTest, Registry_ClosedOrUnknownHandlesAreRefused) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\T", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A second close and a write through the closed handle both get the same refusal, so a handle
    // must not be used after its first close.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetDword(key, "x", 1), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, Registry_DeleteTreeRemovesTheKeyAndItsSubkeys) {
    HKEY key = 0;
    ASSERT_EQ(
        RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\A\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
        ERROR_SUCCESS);
    RegCloseKey(key);
    // Only A is named, but B below it goes as well, while the parent Software stays and can still
    // be opened.
    ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\A"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\A\\B", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
}

TEST_F(RegistryTest, Registry_AStoreThatCannotBeWrittenRefusesTheChangeAndKeepsItsFile) {
    HKEY key = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\A", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(SetDword(key, "Left", 20), ERROR_SUCCESS);
    const std::filesystem::path file = RegistryFilePath();
    std::ostringstream before;
    before << std::ifstream(file, std::ios::binary).rdbuf();

    // The store's folder is read-only: the file cannot be replaced.
    std::filesystem::permissions(file.parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (::geteuid() != 0) {  // root writes whatever the bits
        // Read and execute without write lets the file be read but no file be created or renamed
        // in the folder, so the old bytes must still be there.
        EXPECT_EQ(SetDword(key, "Left", 30), ERROR_ACCESS_DENIED);
        std::ostringstream after;
        after << std::ifstream(file, std::ios::binary).rdbuf();
        EXPECT_EQ(after.str(), before.str());
    }
    // Write permission must return before TearDown, which could not empty the folder without it.
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(SetDword(key, "Left", 30), ERROR_SUCCESS);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
        << "no temporary file is left";
    RegCloseKey(key);

    // Its folder cannot be made: a file stands where it would be.
    setenv("XDG_CONFIG_HOME", file.c_str(), 1);
    // XDG_CONFIG_HOME now names registry.reg, a plain file, so no folder can be made beneath it.
    // This stops root too, so the user is not checked here.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
}

}  // namespace
