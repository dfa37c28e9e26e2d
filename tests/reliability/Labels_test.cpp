// Labels a user may type or paste: very long ones, ones that hold "=" or the
// result mask's placeholders, Cyrillic and characters that Windows-1251 does
// not have. None of them may break the result text or the training file.
#include <gtest/gtest.h>

#include <string>

#include "app/StoreDriver.h"
#include "platform/backend/SdlInput.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/reliability/KillTesting.h"
#include "tests/reliability/ProgramHarness.h"
#include "tests/support/TrainingLines.h"

// The file's own namespace keeps its helpers apart from other test files
// compiled in the same batch.
namespace labels_test {

using namespace reliability;
using namespace storetest;
using app::StoreDriver;

namespace {

std::string Percent(const std::string& score, const std::string& label) {
    return score + std::string("проц.="_cp) + label;
}

class Labels : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Valid());
        EnableEvents();
    }
    void TearDown() override { DisableEvents(); }

    TempFolder folder;
};

TEST_F(Labels, PlaceholdersPercentSignsAndLongLabelsReachTheResultAndTheFileUnchanged) {
    const std::string longLabel(10000, 'W');
    const struct {
        std::string label;  // as typed
        std::string shown;  // in the result text
    } cases[] = {
        {"%1", "%1"},
        {"%2", "%2"},
        {"%1%2%3", "%1%2%3"},
        {"%", "%"},
        {"50%", "50%"},
        {"%%1", "%%1"},
        {longLabel, longLabel},
        {std::string("Ёжик"_cp), std::string("Ёжик"_cp)},
        // the label ends at its first "=": the rest shifts the pattern
        {"a=b", "a"},
    };
    int count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label.substr(0, 20));
        const std::string file = folder.Path("Vevidadido" + std::to_string(++count) + ".dat");
        StoreDriver store;
        store.OpenAt(file);
        const std::string line = c.label + "=" + Ones();
        store.Learn(line);
        store.Present("f=" + Ones());
        EXPECT_EQ(store.ResultText(), Percent(c.label.find('=') == std::string::npos ? "99" : "95", c.shown));
        store.SaveStore();
        EXPECT_EQ(platform::ReadWholeFile(file), line + "\r\n");
        StoreDriver again;
        again.OpenAt(file);
        EXPECT_EQ(again.Samples(), Lines{line});
    }
}

// The whole program: typed and pasted labels go through the edit box.
class LabelsInTheProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program.WaitForResult(Percent("0", ""))); }

    // Remembers the next frame under the label, saves, and returns the file.
    std::string RememberAndSave(const std::string& label, bool paste, const std::string& shown) {
        program.RememberAs(label, paste);
        EXPECT_TRUE(program.WaitForResult(Percent("99", shown))) << program.ResultText().substr(0, 40);
        program.Click(*program.Root().SaveButton);
        return platform::ReadWholeFile(program.TrainingFile()).value_or("(no file)");
    }

    ProgramHarness program{DarkLeftFrames(1, 88)};
    const std::string pattern = DarkLeftPattern(6);
};

TEST_F(LabelsInTheProgram, CharactersWithoutAWindows1251CodeAreTypedAsQuestionMarks) {
    // What the SDL display hands the edit box for this desktop text.
    const std::string typed = platform::TextInputToCp1251("Щука€ 中文😀ǅ");
    ASSERT_EQ(typed, std::string("Щука€ ????"_cp));
    EXPECT_EQ(RememberAndSave(typed, false, typed), typed + "=" + pattern + "\r\n");
}

TEST_F(LabelsInTheProgram, EnterAndLineFeedNeverPutALineBreakIntoALabel) {
    const std::string file = RememberAndSave("ab\rc\nd", false, "abcd");
    EXPECT_EQ(file, "abcd=" + pattern + "\r\n");
}

TEST_F(LabelsInTheProgram, APastedTextGivesItsFirstLineAsTheLabel) {
    const std::string pasted = std::string("Ёж\tok\r\nвторая строка\nтретья"_cp);
    const std::string file = RememberAndSave(pasted, true, std::string("Ёж\tok"_cp));
    EXPECT_EQ(file, std::string("Ёж\tok="_cp) + pattern + "\r\n");
}

TEST_F(LabelsInTheProgram, ALabelOfTenThousandCharactersIsSavedWhole) {
    const std::string label(10000, 'L');
    EXPECT_EQ(RememberAndSave(label, true, label), label + "=" + pattern + "\r\n");
}

}  // namespace

}  // namespace labels_test
