// Whole-file reads: the bytes as they are on the disk, or the system's error
// number of the step that failed.
#include "platform/os/Files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

using platform::ReadWholeFile;
using testsupport::TempFolder;

TEST(Files, ReadWholeFileGivesTheBytesOrTheErrorNumberOfTheStepThatFailed) {
    TempFolder folder;
    ASSERT_TRUE(folder.Valid());
    const std::string bytes = std::string("a=0\r\nb\0c\rd\n", 12) + std::string(200000, 'x');
    testsupport::WriteBytes(folder.Path("data"), bytes);
    testsupport::WriteBytes(folder.Path("empty"), "");
    testsupport::WriteBytes(folder.Path("locked"), "secret");
    ::chmod(folder.Path("locked").c_str(), 0);
    std::filesystem::create_directory(folder.Path("folder"));
    const bool root = ::geteuid() == 0;  // reads every file whatever its bits

    struct Case {
        const char* name;
        std::string expected;  // the bytes, when it succeeds
        int error;             // otherwise
    };
    const Case cases[] = {
        {"data", bytes, 0},
        {"empty", "", 0},
        {"missing", "", ENOENT},
        {"folder", "", EISDIR},
        {"missing/below", "", ENOENT},
        {"data/below", "", ENOTDIR},
        {"locked", "secret", root ? 0 : EACCES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = ReadWholeFile(folder.Path(c.name));
        if (c.error == 0) {
            ASSERT_TRUE(read) << std::strerror(read.Error());
            EXPECT_EQ(*read, c.expected);
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(read.Error(), c.error) << std::strerror(read.Error());
        }
    }
}

}  // namespace
