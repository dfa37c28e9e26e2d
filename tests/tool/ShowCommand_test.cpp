// show: every line of a training file, read by the program's rules, as its
// label and 11 x 9 grid in UTF-8; and the reading errors every command
// shares.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "ToolTestSupport.h"
#include "platform/os/Cp1251.h"
#include "tests/platform/capture/CaptureTestFiles.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace showCommand_test {

namespace {

using namespace tool_test;
using tool_test::Lines;

using storetest::Cp;

// `times` must not be negative: the cast to size_t would turn -1 into a huge count.
Lines Repeat(const std::string& line, int times) { return Lines(size_t(times), line); }

Lines Concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class Show : public ::testing::Test {
protected:
    // Declared before `file`, whose initialiser calls folder.Path: members are set up in this
    // order.
    capture_test::TempFolder folder;
    std::string file = folder.Path("Vevidadido.dat");
};

TEST_F(Show, Show_EveryLineInFileOrderWithItsLabelAndGridInUtf8) {
    // The last line has the label "a" and a pattern of "b=" and 97 ones, 2 + 97 = 99 characters,
    // so it draws no note on its length although two of its characters are neither 0 nor 1.
    WriteTrainingFile(file, {Cp("Круг="_cp) + std::string(11, '0') + std::string(88, '1'), "noequals", "",
                             Cp("Б=0101"_cp), "a=b=" + std::string(97, '1')});
    const auto outcome = RunTool({"show", file});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    const Lines expected = Concat({
        {"line 1: \"Круг\"", "###########"},
        Repeat("...........", 8),
        {"", "line 2: no \"=\", not a sample: \"noequals\"", "", "line 3: no \"=\", not a sample: \"\"", "",
         "line 4: \"Б\" (the pattern has 4 characters, not 99)", "#.#.-------"},
        Repeat("-----------", 8),
        // The label ends at the first "=": the rest belongs to the pattern.
        {"", "line 5: \"a\"", "??........."},
        Repeat("...........", 8),
    });
    EXPECT_EQ(outcome.OutLines(), expected);
}

TEST_F(Show, Show_ReadsLineBreaksAsTheProgramDoesAndSaysALoneLfIsAnotherForm) {
    // CR alone ends a line; a lone LF does not.
    WriteBytes(file, "a=" + Zeros() + "\rb=" + Ones() + "\r\n" + "c\nd=" + Ones() + "\r\n");
    const auto outcome = RunTool({"show", file});
    // Status 1 marks a file that is still shown but is not in the program's form. Breaking at CR
    // and at LF gives a, b, c and d, 4 lines; breaking at CR only gives 3, with the LF inside the
    // last label printed as an escape.
    EXPECT_EQ(outcome.status, 1);
    const Lines expected = Concat({
        {"the file is not in the program's form (Windows-1251 text, CR LF line ends); its lines as the program reads "
         "them follow:",
         "  LF-only line ends (1 line ends with a LF alone): the program ends a line only at CR, so it reads the 4 "
         "lines as 3",
         "to convert it: sed 's/\\r*$/\\r/' '" + file + "' > '" + file + ".new'", "", "line 1: \"a\""},
        Repeat("###########", 9),
        {"", "line 2: \"b\""},
        Repeat("...........", 9),
        {"", "line 3: \"c\\nd\""},
        Repeat("...........", 9),
    });
    EXPECT_EQ(outcome.OutLines(), expected);
}

TEST_F(Show, Show_RefusesAFileWithANulByteAsLearnDoes) {
    // The program would cut line 2 at the NUL and read on: a save loses "junk".
    WriteBytes(file, "a=" + Zeros() + "\rb=" + Ones() + std::string("\0junk\r\n", 7) + "d=" + Ones() + "\r\n");
    const auto outcome = RunTool({"show", file});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "vevidadido-tool: " + file +
                               " is not a training file: it holds a NUL byte (byte 204): the program cuts a line at a "
                               "NUL and stops reading at one that starts a line, so the program would read it as 3 "
                               "lines and a save would lose the rest\n");
}

TEST_F(Show, Show_AnEmptyFileHasNoLines) {
    WriteBytes(file, "");
    const auto outcome = RunTool({"show", file});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "no lines\n");
}

TEST_F(Show, EveryCommand_AMissingTrainingFileIsExitStatusTwoWithTheReason) {
    const std::string missing = folder.Path("missing.dat");
    // recognise gets a source folder that exists, so the missing training file is what its error
    // must be about; the exact comparison shows that nothing is said of the source.
    for (const auto& args : {std::vector<std::string>{"show", missing}, std::vector<std::string>{"check", missing},
                             std::vector<std::string>{"recognise", missing, folder.Root()}}) {
        const auto outcome = RunTool(args);
        EXPECT_EQ(outcome.status, 2) << args[0];
        EXPECT_EQ(outcome.err,
                  "vevidadido-tool: cannot read the training file " + missing + ": No such file or directory\n");
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(Show, EveryCommand_AFolderIsNoTrainingFile) {
    for (const char* command : {"show", "check"}) {
        const auto outcome = RunTool({command, folder.Root()});
        EXPECT_EQ(outcome.status, 2);
        // The reason is the tool's own wording here, not the system's error text as for a missing
        // file.
        EXPECT_EQ(outcome.err,
                  "vevidadido-tool: cannot read the training file " + folder.Root() + ": it is a folder\n");
    }
}

TEST_F(Show, EveryCommand_AnUnreadableTrainingFileIsExitStatusTwo) {
    // Mode 0 takes read access from the owner too, but root passes over permission bits, so the
    // command would succeed for root.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    WriteTrainingFile(file, {"a=" + Ones()});
    ::chmod(file.c_str(), 0);
    const auto outcome = RunTool({"show", file});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.err, "vevidadido-tool: cannot read the training file " + file + ": Permission denied\n");
}

}  // namespace

}  // namespace showCommand_test
