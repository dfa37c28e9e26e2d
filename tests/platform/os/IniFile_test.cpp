/*
 * Checks reading and writing of INI settings, both through the Windows-style profile calls and
 * through IniFile's own Save. Each test works in a folder of its own, which the fixture makes
 * before the test and removes after it. Files are seeded with raw text and read back byte for
 * byte, so line endings, order and comments count as much as the values. The error tests compare
 * the system's error number and expect a refused save to leave the old bytes in place.
 */
#include "platform/os/IniFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace platform;

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side from sharing a folder.
        dir_ =
            std::filesystem::temp_directory_path() / ("ini_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "a.ini").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next call reads it.
    void Write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(IniFileTest, IniFile_WritingCreatesTheFileWithSectionAndKeysInOrder) {
    ASSERT_TRUE(WritePrivateProfileStringA("S", "Left", "20", path_.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("S", "Top", "105", path_.c_str()));
    EXPECT_EQ(Read(), "[S]\r\nLeft=20\r\nTop=105\r\n");
}

TEST_F(IniFileTest, IniFile_MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(GetPrivateProfileIntA("S", "Left", 77, path_.c_str()), 77);
    Write("[Other]\nLeft=5\n");
    EXPECT_EQ(GetPrivateProfileIntA("S", "Left", 77, path_.c_str()), 77);
    EXPECT_EQ(GetPrivateProfileIntA("Other", "Top", -3, path_.c_str()), -3);
    // Section and key match without regard to case, so 5 is found and the default -3 is not used.
    EXPECT_EQ(GetPrivateProfileIntA("other", "LEFT", -3, path_.c_str()), 5);
}

TEST_F(IniFileTest, IniFile_IntegersParseLeadingDigitsWithSign) {
    Write("[S]\r\na = 42 \r\nb=-17\r\nc=12px\r\nd=px\r\ne=\r\n");
    EXPECT_EQ(GetPrivateProfileIntA("S", "a", 0, path_.c_str()), 42);
    EXPECT_EQ(GetPrivateProfileIntA("S", "b", 0, path_.c_str()), -17);
    EXPECT_EQ(GetPrivateProfileIntA("S", "c", 0, path_.c_str()), 12);
    // A key that is present but starts with no digit reads as 0; the default 9 is for a key that
    // is missing.
    EXPECT_EQ(GetPrivateProfileIntA("S", "d", 9, path_.c_str()), 0);
    EXPECT_EQ(GetPrivateProfileIntA("S", "e", 9, path_.c_str()), 0);
}

TEST_F(IniFileTest, IniFile_RewritingAKeyKeepsOtherSectionsCommentsAndOrder) {
    Write("; settings\n[A]\nx=1\n\n[S]\nLeft=1\nTop=2\n");
    ASSERT_TRUE(WritePrivateProfileStringA("s", "left", "300", path_.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("A", "y", "2", path_.c_str()));
    // The key y joins the end of section A, ahead of the blank line that parts it from S. Left
    // keeps its stored spelling though it was written as left, and the bare LF ends come out as
    // CRLF.
    EXPECT_EQ(Read(), "; settings\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[S]\r\nLeft=300\r\nTop=2\r\n");
}

TEST_F(IniFileTest, IniFile_NullValueRemovesKeyAndNullKeyRemovesSection) {
    Write("[A]\nx=1\ny=2\n[B]\nz=3\n");
    WritePrivateProfileStringA("A", "x", nullptr, path_.c_str());
    EXPECT_EQ(GetPrivateProfileIntA("A", "x", -1, path_.c_str()), -1);
    EXPECT_EQ(GetPrivateProfileIntA("A", "y", -1, path_.c_str()), 2);
    WritePrivateProfileStringA("B", nullptr, nullptr, path_.c_str());
    EXPECT_EQ(Read(), "[A]\r\ny=2\r\n");
}

TEST_F(IniFileTest, IniFile_StringReadCopiesValueOrDefaultCutToTheBuffer) {
    Write("[S]\nName=Vevidadido\n");
    char buf[5];
    // Five bytes hold four characters and the closing null; the count returned leaves the null
    // out.
    EXPECT_EQ(GetPrivateProfileStringA("S", "Name", "", buf, sizeof buf, path_.c_str()), 4u);
    EXPECT_STREQ(buf, "Vevi");
    char big[32];
    EXPECT_EQ(GetPrivateProfileStringA("S", "None", "dflt", big, sizeof big, path_.c_str()), 4u);
    EXPECT_STREQ(big, "dflt");
}

TEST_F(IniFileTest, IniFile_UnwritableFileReportsFailure) {
    const std::string inMissingFolder = (dir_ / "no" / "such" / "b.ini").string();
    EXPECT_FALSE(WritePrivateProfileStringA("S", "k", "v", inMissingFolder.c_str()));
}

TEST_F(IniFileTest, IniFile_SaveFailsWithTheSystemsErrorNumberAndLeavesTheOldFile) {
    IniFile ini;
    ini.Set("S", "Left", "20");
    const auto missingFolder = ini.Save((dir_ / "no" / "b.ini").string());
    EXPECT_FALSE(missingFolder);
    EXPECT_EQ(missingFolder.Error(), ENOENT);

    const auto overFolder = ini.Save(dir_.string());
    EXPECT_FALSE(overFolder);
    EXPECT_EQ(overFolder.Error(), EISDIR);

    Write("[S]\r\nLeft=1\r\n");
    ::chmod(path_.c_str(), 0444);
    if (::geteuid() != 0) {  // root writes whatever the bits
        // Replacing a file by rename asks for write permission on its folder only, so EACCES here
        // means the file's own bits are respected too.
        const auto readOnly = ini.Save(path_);
        EXPECT_FALSE(readOnly);
        EXPECT_EQ(readOnly.Error(), EACCES);
        EXPECT_EQ(Read(), "[S]\r\nLeft=1\r\n");
        EXPECT_FALSE(WritePrivateProfileStringA("S", "Left", "5", path_.c_str()));
    }
    ::chmod(path_.c_str(), 0644);
    ASSERT_TRUE(ini.Save(path_));
    EXPECT_EQ(Read(), "[S]\r\nLeft=20\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

}  // namespace
