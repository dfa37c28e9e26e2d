// check: label counts, duplicates, conflicting labels and the leave-one-out
// figures on small files whose scores are known by hand. A pattern of k ones
// followed by zeros agrees with one of j ones in 99 - |k - j| positions, so
// their score is |49.5 - |k - j|| x 2.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "platform/os/Cp1251.h"
#include "tests/platform/capture/CaptureTestFiles.h"
#include "tool/ConfusionTable.h"
#include "tool/LeaveOneOut.h"
#include "tool/SampleGroups.h"
#include "tool/TrainingFile.h"

namespace {

using namespace tool_test;

using storetest::Cp;

// Fixture for the tests of the check command. A test writes a training file at one path in a
// temporary folder, then looks at it in one or both of two ways: through RunTool, which gives the
// exit status and the printed report, or through Read and direct calls to the tool's functions,
// whose results can be compared as values. googletest builds a new fixture for each test, so a
// test has to write its own file first.
class Check : public ::testing::Test {
protected:
    // Call this after the file is written. A failed read is recorded with EXPECT because ASSERT
    // returns without a value and cannot stand in a function that returns one. The test then goes
    // on with an empty TrainingFile instead of dereferencing a failed result.
    tool::TrainingFile Read() {
        auto read = tool::ReadTrainingFile(file);
        EXPECT_TRUE(read) << read.Error();
        return read ? *read : tool::TrainingFile{};
    }

    // Must stay above file: members are initialised in the order they are declared, and the path
    // in file is made from folder.
    capture_test::TempFolder folder;
    std::string file = folder.Path("Vevidadido.dat");
};

TEST_F(Check, Check_FileWithADuplicateAndAnInverseConflictExitsWithOne) {
    const std::string p60 = OnesThenZeros(60);
    WriteTrainingFile(file, {Cp("А="_cp) + Ones(), Cp("Б="_cp) + p60, Cp("В="_cp) + Inverted(p60), Cp("А="_cp) + Ones(),
                             "no equals here"});
    const auto outcome = RunTool({"check", file});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.ended, tool::Exit::Findings);
    EXPECT_EQ(outcome.err, "");
    // Leave-one-out: line 1 meets its copy (99); lines 2 and 3 are each
    // other's inverse (99) and beat the copies of А (21 each).
    const Lines expected = {
        "5 lines: 4 samples, 1 line without \"=\" (not used in recognition)",
        "samples per label:",
        "  \"А\" 2",
        "  \"Б\" 1",
        "  \"В\" 1",
        "exact duplicates:",
        "  lines 1, 4 (\"А\")",
        "conflicting labels (identical or inverse patterns):",
        "  line 2 \"Б\", line 3 \"В\" (inverse)",
        "leave-one-out (each sample recognised against all the others):",
        "  2 of 4 samples get their own label (50.0%)",
        "  line 2 \"Б\": 99проц.=В",
        "  line 3 \"В\": 99проц.=Б",
        "confusion (rows: the sample's label, columns: recognised as):",
        "       \"А\"  \"Б\"  \"В\"",
        "  \"А\"    2    0    0",
        "  \"Б\"    0    0    1",
        "  \"В\"    0    1    0",
    };
    EXPECT_EQ(outcome.OutLines(), expected);
}

// A sample recognised under the wrong label is listed in the report but is not a finding: with no
// conflict in the file the status stays 0.
TEST_F(Check, Check_LeaveOneOutFiguresOnAKnownSet) {
    // Line 5 (70 ones) is nearest to line 3 (60, score 79) of the other label.
    WriteTrainingFile(file, {"A=" + OnesThenZeros(99), "A=" + OnesThenZeros(90), "B=" + OnesThenZeros(60),
                             "B=" + OnesThenZeros(55), "A=" + OnesThenZeros(70)});
    const auto outcome = RunTool({"check", file});
    EXPECT_EQ(outcome.status, 0);
    const Lines expected = {
        "5 lines: 5 samples",
        "samples per label:",
        "  \"A\" 3",
        "  \"B\" 2",
        "exact duplicates: none",
        "conflicting labels (identical or inverse patterns): none",
        "leave-one-out (each sample recognised against all the others):",
        "  4 of 5 samples get their own label (80.0%)",
        "  line 5 \"A\": 79проц.=B",
        "confusion (rows: the sample's label, columns: recognised as):",
        "       \"A\"  \"B\"",
        "  \"A\"    2    1",
        "  \"B\"    0    2",
    };
    EXPECT_EQ(outcome.OutLines(), expected);

    const tool::TrainingFile read = Read();
    const auto results = tool::RunLeaveOneOut(read);
    ASSERT_EQ(results.size(), 5u);
    const int scores[] = {81, 81, 89, 89, 79};  // each sample's best other sample
    for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_TRUE(results[i].recognised);
        EXPECT_EQ(results[i].score, scores[i]) << "line " << i + 1;
    }
}

// Leaving out the only sample leaves nothing to compare it with. The result is then score 0 with
// an empty label, and the table counts it in a "(none)" column, which the reports above do not
// have because each of their samples got a label.
TEST_F(Check, Check_ALoneSampleMeetsAnEmptyStoreAndIsRecognisedAsNothing) {
    WriteTrainingFile(file, {"A=" + Ones(), "", "comment"});
    const auto outcome = RunTool({"check", file});
    EXPECT_EQ(outcome.status, 0);
    const Lines expected = {
        "3 lines: 1 sample, 2 lines without \"=\" (not used in recognition)",
        "samples per label:",
        "  \"A\" 1",
        "exact duplicates: none",
        "conflicting labels (identical or inverse patterns): none",
        "leave-one-out (each sample recognised against all the others):",
        "  0 of 1 sample gets its own label (0.0%)",
        "  line 1 \"A\": 0проц.=",
        "confusion (rows: the sample's label, columns: recognised as):",
        "       \"A\"  (none)",
        "  \"A\"    0       1",
    };
    EXPECT_EQ(outcome.OutLines(), expected);
}

// The whole report is compared, so this also checks that without samples neither a percentage nor
// a confusion table is printed.
TEST_F(Check, Check_AnEmptyFileHasNothingToRecognise) {
    WriteBytes(file, "");
    const auto outcome = RunTool({"check", file});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.OutLines(), (Lines{"0 lines: 0 samples", "samples per label:", "exact duplicates: none",
                                         "conflicting labels (identical or inverse patterns): none",
                                         "leave-one-out (each sample recognised against all the others): no samples"}));
}

// A conflict needs two things at once: patterns that agree in all 99 positions or in none, and at
// least two different labels in the group. One differing cell is enough to keep two patterns
// apart.
TEST_F(Check, SampleGroups_ConflictsAreIndistinguishablePatternsUnderDifferentLabels) {
    const std::string p = OnesThenZeros(30);
    const struct {
        const char* name;
        Lines lines;
        std::vector<std::vector<std::pair<int, bool>>> conflicts;  // line, inverse
    } cases[] = {
        {"identical patterns", {"a=" + p, "b=" + p}, {{{1, false}, {2, false}}}},
        {"inverse patterns", {"a=" + p, "b=" + Inverted(p)}, {{{1, false}, {2, true}}}},
        {"same label is no conflict", {"a=" + p, "a=" + Inverted(p)}, {}},
        {"one differing cell", {"a=" + p, "b=" + OnesThenZeros(31)}, {}},
        {"whole group listed",
         {"a=" + p, "x=" + Ones(), "a=" + p, "b=" + Inverted(p)},
         {{{1, false}, {3, false}, {4, true}}}},
        // Only 99 characters are ever compared.
        {"characters after 99 do not count", {"a=" + p + "0", "b=" + p + "1"}, {{{1, false}, {2, false}}}},
        // Shorter patterns agree beyond both ends, so they have no inverse.
        {"short patterns have no inverse", {"a=0101", "b=1010"}, {}},
        {"two empty patterns", {"a=", "b="}, {{{1, false}, {2, false}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteTrainingFile(file, c.lines);
        const tool::TrainingFile read = Read();
        const auto found = tool::FindConflicts(read.samples);
        std::vector<std::vector<std::pair<int, bool>>> got;
        // Reduces each group to line numbers and flags, so that one comparison covers the groups,
        // their members and the order of both.
        for (const auto& group : found) {
            auto& members = got.emplace_back();
            for (const auto& member : group) members.emplace_back(member.sample->line, member.inverse);
        }
        EXPECT_EQ(got, c.conflicts);
    }
}

TEST_F(Check, Check_IdenticalPatternsUnderTwoLabelsAreAConflict) {
    WriteTrainingFile(file, {"a=" + Zeros(), "b=" + Ones(), "c=" + Zeros()});
    const auto outcome = RunTool({"check", file});
    EXPECT_EQ(outcome.status, 1);
    const Lines lines = outcome.OutLines();
    // Zeros and ones are each other's inverse: all three are one group.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  line 1 \"a\", line 2 \"b\" (inverse), line 3 \"c\""),
              lines.end())
        << outcome.out;
}

TEST_F(Check, Check_DuplicatesAreWholeLinesAndAloneDoNotFail) {
    WriteTrainingFile(file, {"a=" + Ones(), "a=" + Ones() + "0", "b=" + Zeros() + "", "a=" + Ones(), "b=" + Zeros()});
    const tool::TrainingFile read = Read();
    EXPECT_EQ(tool::FindDuplicates(read.samples), (std::vector<std::vector<int>>{{1, 4}, {3, 5}}));
    const auto outcome = RunTool({"check", file});
    const Lines lines = outcome.OutLines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[4], "exact duplicates:");
    EXPECT_EQ(lines[5], "  lines 1, 4 (\"a\")");
    EXPECT_EQ(lines[6], "  lines 3, 5 (\"b\")");
    // a and b are inverse patterns: that conflict, not the copies, sets the status.
    EXPECT_EQ(outcome.status, 1);
    WriteTrainingFile(file, {"a=" + Ones(), "a=" + Ones()});
    EXPECT_EQ(RunTool({"check", file}).status, 0);
}

TEST_F(Check, Check_NotesOddLinesAndLfLineBreaks) {
    WriteBytes(file, "a=" + Ones() + "\r\nb=\r\nc=01x\r\nd=" + Ones() + "\ne=" + Ones() + "\r\n");
    const tool::TrainingFile read = Read();
    EXPECT_EQ(tool::FileNotes(read),
              (Lines{"line 2 \"b\": no pattern; it scores 99 against every frame",
                     "line 3 \"c\": the pattern has 3 characters, not 99",
                     "line 3 \"c\": the pattern holds characters other than 0 and 1",
                     "line 4: holds LF bytes; the program ends lines only at CR, so save with CR LF line ends",
                     "line 4 \"d\": the pattern has 201 characters, not 99",
                     "line 4 \"d\": the pattern holds characters other than 0 and 1"}));
}

TEST_F(Check, ConfusionTable_CountsEachSampleOnceUnderItsOwnAndRecognisedLabel) {
    WriteTrainingFile(file, {"A=" + OnesThenZeros(99), "A=" + OnesThenZeros(90), "B=" + OnesThenZeros(60),
                             "B=" + OnesThenZeros(55), "A=" + OnesThenZeros(70)});
    const tool::TrainingFile read = Read();
    const tool::ConfusionTable table(tool::RunLeaveOneOut(read));
    // The first argument is the sample's own label, the second the one it was recognised as. The
    // row for A adds up to its 3 samples and the row for B to its 2.
    EXPECT_EQ(table.Count("A", "A"), 2);
    EXPECT_EQ(table.Count("A", "B"), 1);
    EXPECT_EQ(table.Count("B", "A"), 0);
    EXPECT_EQ(table.Count("B", "B"), 2);
    EXPECT_EQ(table.Count("B", "(none)"), 0);
}

}  // namespace
