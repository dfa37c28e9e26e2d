// A save that cannot be written: the user is told which file and why, the
// samples stay in memory, the old file stays as it was, and once the cause
// is gone the next save goes through without a word.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Entry.h"
#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "tests/reliability/KillTesting.h"
#include "tests/reliability/ProgramHarness.h"
#include "tests/support/HeadlessDisplay.h"
#include "tests/support/MessageBoxAnswerer.h"
#include "tests/support/TrainingLines.h"

using namespace reliability;
using namespace storetest;
using app::StoreDriver;
using platform::dialogs::MessageBoxAnswerer;

namespace {

// Saves with a file size limit of 4 KB, as a disk that fills up part way.
void SaveWithLittleRoom(StoreDriver& store) {
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with
    // EFBIG, an error the store can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops; the hard one stays, so an unprivileged process can raise the
    // limit again below. The 60 samples of the test take 10 * 104 + 50 * 105 = 6290 bytes, so they
    // cannot fit.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    store.SaveStore();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
}

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Valid());
        ConnectRuntime();  // the store's boxes are the program's message boxes
        EnableEvents();
    }
    void TearDown() override { DisableEvents(); }

    TempFolder folder;
    platform::headless::Display display;
    // Declared after the display it refers to, so it is built after it and destroyed before it.
    MessageBoxAnswerer answerer{display};
};

TEST_F(SaveFailure, AFailedSaveNamesTheFileAndTheReasonAndKeepsTheSamplesAndTheOldFile) {
    Lines learnt;
    for (int i = 0; i < 60; ++i) learnt.push_back("s" + std::to_string(i) + "=" + std::string(99, '1'));
    const std::string old = "old=" + std::string(99, '0') + "\r\n";
    const struct {
        const char* name;
        std::string file;
        std::function<void(const std::string&)> cause, mend;
        std::string reason;
        std::function<void(StoreDriver&)> save;
    } cases[] = {
        {"the folder is missing", folder.Path("gone/Vevidadido.dat"), [](const std::string&) {},
         [](const std::string& f) { std::filesystem::create_directory(std::filesystem::path(f).parent_path()); },
         std::string("папка не найдена"_cp), [](StoreDriver& s) { s.SaveStore(); }},
        {"a folder stands in the file's place", folder.Path("Vevidadido.dat"),
         [](const std::string& f) { std::filesystem::create_directory(f); },
         [](const std::string& f) { std::filesystem::remove(f); }, std::string("на месте файла находится папка"_cp),
         [](StoreDriver& s) { s.SaveStore(); }},
        {"the disk fills up", folder.Path("full.dat"), [&](const std::string& f) { WriteRaw(f, old); },
         [](const std::string&) {}, std::string("файл превысил допустимый размер"_cp), SaveWithLittleRoom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreDriver store;
        store.OpenAt(c.file);
        for (const std::string& line : learnt) store.Learn(line);
        // The cause comes after opening and learning: the old line written for the full disk is
        // then not loaded, and the samples must equal the learnt lines alone.
        c.cause(c.file);
        // The result is an optional, empty for a missing file, so the comparison below also
        // demands that a failed save creates none.
        const auto before = platform::ReadWholeFile(c.file);
        // One answerer serves all the cases and keeps the boxes of earlier ones, so the checks
        // count from here.
        const std::size_t boxes = answerer.Seen().size();
        c.save(store);

        // Fatal on a mismatch, since the lines below read the last box.
        ASSERT_EQ(answerer.Seen().size(), boxes + 1);
        const std::string& text = answerer.Seen().back().text;
        EXPECT_NE(text.find(c.file), std::string::npos) << platform::cp1251::ToUtf8(text);
        EXPECT_NE(text.find(c.reason), std::string::npos) << platform::cp1251::ToUtf8(text);
        // Position 0 means that the text begins with this sentence.
        EXPECT_EQ(text.find(std::string("Не удалось сохранить файл"_cp)), 0u);
        EXPECT_EQ(answerer.Seen().back().caption, "Vevidadido");
        EXPECT_EQ(store.Samples(), learnt) << "the samples stay in memory";
        EXPECT_EQ(platform::ReadWholeFile(c.file), before) << "the old file stays as it was";

        // The full disk needs no mending here: SaveWithLittleRoom has already put the old limit
        // back.
        c.mend(c.file);
        store.SaveStore();
        EXPECT_EQ(answerer.Seen().size(), boxes + 1) << "a save that works says nothing";
        EXPECT_EQ(platform::ReadWholeFile(c.file), FileBytes(learnt));
    }
}

TEST(SaveFailureInTheProgram, SaveButtonOverAnUnwritableFileShowsABoxOwnedByTheMainWindowAndTheProgramGoesOn) {
    ProgramHarness program(DarkLeftFrames(1, 88));
    MessageBoxAnswerer answerer(program.Display());
    const std::string zero = std::string("0проц.="_cp);
    // With no samples the score is 0 and the label empty. Waiting for this text shows that frames
    // are being recognised before a sample is learnt.
    ASSERT_TRUE(program.WaitForResult(zero));
    program.RememberAs("x", false);
    ASSERT_TRUE(program.WaitForResult(std::string("99проц.=x"_cp)));

    // A folder cannot be created over a regular file, so the file goes first; the folder in its
    // place then makes the save fail.
    std::filesystem::remove(program.TrainingFile());
    std::filesystem::create_directory(program.TrainingFile());
    program.Click(*program.Root().SaveButton);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].owner, program.Root().MainForm->Control());
    EXPECT_FALSE(answerer.Seen()[0].ownerEnabled) << "the box is modal";
    EXPECT_NE(answerer.Seen()[0].text.find(program.TrainingFile()), std::string::npos);

    std::filesystem::remove(program.TrainingFile());
    program.Click(*program.Root().SaveButton);
    EXPECT_EQ(answerer.Seen().size(), 1u);
    // Each of the 11 cells in a row spans 176 / 11 = 16 columns, so 88 dark columns cover five
    // cells and half of the sixth, which is expected to count as dark: 00000011111 in nine rows.
    EXPECT_EQ(platform::ReadWholeFile(program.TrainingFile()), "x=" + DarkLeftPattern(6) + "\r\n");
    EXPECT_TRUE(program.MainWindowAlive());
}

}  // namespace
