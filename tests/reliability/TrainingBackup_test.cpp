// "Очистить обучение" then "Сохранить обучение" empties the training file,
// as the program always did; the file it replaced stays beside it as
// Vevidadido.dat.bak, and renaming that back brings the training back at the
// next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/reliability/ProgramHarness.h"

using namespace reliability;

namespace {

TEST(TrainingBackup, ClearAndSaveInTheWindowLeaveTheTrainingItReplacedInTheBackup) {
    ProgramHarness program{DarkLeftFrames(1, 88)};
    const std::string file = program.TrainingFile();
    const std::string backup = file + ".bak";
    // Two samples of one label, so that the label shown is known whatever
    // the score.
    const std::string samples = "dark6=" + DarkLeftPattern(2) + "\r\ndark6=" + DarkLeftPattern(6) + "\r\n";
    WriteRaw(file, samples);
    program.Restart();
    ASSERT_TRUE(program.WaitForResult(std::string("99проц.=dark6"_cp))) << program.ResultText();

    program.Click(*program.Root().ClearButton);
    // With nothing learnt the score is 0; the label shown stays the last one.
    ASSERT_TRUE(program.WaitForResult(std::string("0проц.=dark6"_cp))) << program.ResultText();
    program.Click(*program.Root().SaveButton);
    EXPECT_EQ(platform::ReadWholeFile(file), "") << "the save writes the cleared list, as it always did";
    EXPECT_EQ(platform::ReadWholeFile(backup), samples) << "the file it replaced is kept";

    // A second save of the same empty list keeps the backup.
    program.Click(*program.Root().SaveButton);
    EXPECT_EQ(platform::ReadWholeFile(backup), samples);

    // Undone by renaming the backup back.
    std::filesystem::rename(backup, file);
    program.Restart();
    EXPECT_TRUE(program.WaitForResult(std::string("99проц.=dark6"_cp))) << program.ResultText();
}

}  // namespace
