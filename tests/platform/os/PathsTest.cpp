// The program's own path and folder, and the folder of a path.
#include "platform/os/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;

TEST(Paths, ThePathNamesThisTestProgramAndTheFolderEndsWithASlash) {
    const std::string path = ExecutablePath();
    const std::string folder = ExecutableFolder();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    // The test binary has to be built under this name, or this check and the one on the folder
    // fail.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "platform_tests");
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder + "platform_tests", path) << "the folder is the path without the program's name";
    char small[8];
    // Eight bytes take seven characters and a null, which the std::string below relies on to find
    // the end.
    EXPECT_EQ(GetModuleFileNameA(0, small, sizeof small), 7u);
    EXPECT_EQ(std::string(small), path.substr(0, 7));
    EXPECT_EQ(GetModuleFileNameA(1, small, sizeof small), 0u) << "only the program itself";
}

TEST(Paths, TheFolderOfAPathEndsWithItsLastSlashOrIsTheCurrentFolder) {
    struct Case {
        const char* path;
        const char* folder;
    };
    // The path is cut just after its last slash and otherwise left alone: a//b keeps both slashes,
    // and ../x is not resolved. A bare name gives ./, so folder plus file name is still a usable
    // path.
    const Case cases[] = {
        {"/opt/vv/Vevidadido.dat", "/opt/vv/"},
        {"/Vevidadido.dat", "/"},
        {"clips/a/b.ppm", "clips/a/"},
        {"Vevidadido.dat", "./"},
        {"", "./"},
        {"dir/", "dir/"},
        {"a//b", "a//"},
        {"../x", "../"},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderOf(c.path), c.folder) << "path \"" << c.path << "\"";
}

}  // namespace
