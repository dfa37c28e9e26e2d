// The whole program on the headless display: the root schema built from the
// entry's code path, a file capture source standing in for the webcam, and
// a user choosing training, typing a label, remembering, saving, clearing
// and closing. The program saves to and loads from a folder of the
// harness's own.
#include <gtest/gtest.h>

#include <string>

#include "app/Entry.h"
#include "app/qxMainForm_F443A8.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "tests/reliability/KillTesting.h"
#include "tests/reliability/ProgramHarness.h"

namespace {

using namespace platform;
using reliability::ProgramHarness;

class Program : public ::testing::Test {
protected:
    TClassMainForm_F443A8& Root() { return program.Root(); }
    std::string ResultText() { return program.ResultText(); }
    // Runs the loop until the result label shows `text` (ticks come every
    // 200 ms).
    bool WaitForResult(const std::string& text) { return program.WaitForResult(text); }
    void Click(TQXWin& element) { program.Click(element); }

    // One frame: the left 88 columns black, the rest white.
    ProgramHarness program{reliability::DarkLeftFrames(1, 88)};
    headless::Display& display_ = program.Display();
};

TEST_F(Program, StartsWithNothingChosenAndRecognisesEveryTick) {
    EXPECT_FALSE(Root().TrainingRadio->Checked());
    EXPECT_FALSE(Root().RecognitionRadio->Checked());
    EXPECT_FALSE(IsWindowEnabled(Root().RememberButton->Control()));
    EXPECT_EQ(ResultText(), "");
    EXPECT_TRUE(IsWindowVisible(Root().MainForm->Control()));

    EXPECT_TRUE(WaitForResult(std::string("0проц.="_cp)));

    Click(*Root().TrainingRadio);
    EXPECT_TRUE(IsWindowEnabled(Root().RememberButton->Control()));
    EXPECT_TRUE(Root().TrainingRadio->Checked());
    Click(*Root().RecognitionRadio);
    EXPECT_FALSE(IsWindowEnabled(Root().RememberButton->Control()));
}

TEST_F(Program, TrainSaveClearAndCloseAsAUserWould) {
    const std::string pattern = [] {
        std::string row = "00000011111", all;
        for (int y = 0; y < 9; ++y) all += row;
        return all;
    }();
    const std::string label = std::string("Кв"_cp);

    ASSERT_TRUE(WaitForResult(std::string("0проц.="_cp)));
    Click(*Root().TrainingRadio);
    Click(*Root().LabelEdit);
    display_.Type(label);
    Click(*Root().RememberButton);
    ASSERT_TRUE(WaitForResult("99" + std::string("проц.="_cp) + label)) << ResultText();

    // The grid view shows the frame's grid, stretched to 176 x 144.
    const HWND view = Root().GridView->Control();
    EXPECT_EQ(display_.Pixel(view, POINT{8, 8}), RGB(0, 0, 0));
    EXPECT_EQ(display_.Pixel(view, POINT{170, 138}), RGB(255, 255, 255));

    Click(*Root().SaveButton);
    EXPECT_EQ(ReadWholeFile(program.TrainingFile()), label + "=" + pattern + "\r\n");

    Click(*Root().ClearButton);
    ASSERT_TRUE(WaitForResult(std::string("0проц.="_cp) + label)) << ResultText();
    EXPECT_EQ(ReadWholeFile(program.TrainingFile()), label + "=" + pattern + "\r\n");  // the file stays

    PostMessageA(Root().MainForm->Control(), WM_CLOSE, 0, 0);
    // The loop runs until it takes the WM_QUIT the close leads to.
    EXPECT_TRUE(display_.RunUntil([&] { return display_.QuitCode().has_value(); }, 10000));
    EXPECT_EQ(display_.QuitCode(), 0);
    EXPECT_FALSE(EventsEnabled());
}

TEST_F(Program, SecondStartLoadsTheSavedTraining) {
    const std::string pattern = [] {
        std::string row = "00000011111", all;
        for (int y = 0; y < 9; ++y) all += row;
        return all;
    }();
    // A training file written before the start is loaded by OpenStore.
    reliability::WriteRaw(program.TrainingFile(), "half=" + pattern + "\r\n");
    program.Restart();
    EXPECT_TRUE(WaitForResult(std::string("99проц.=half"_cp))) << ResultText();
}

TEST(ProgramEntry, OnlyTheExactInfoSwitchCounts) {
    const char* quoted[] = {"vevidadido", "\"/ih\""};
    const char* plain[] = {"vevidadido", "/ih", "more"};
    const char* second[] = {"vevidadido", "x", "/ih"};
    EXPECT_TRUE(IsInfoSwitch(FirstArgument(2, quoted)));
    EXPECT_TRUE(IsInfoSwitch(FirstArgument(3, plain)));
    EXPECT_FALSE(IsInfoSwitch(FirstArgument(3, second)));
    for (const char* other : {"/IH", "-ih", "/ihx", "", "\""}) {
        const char* argv[] = {"vevidadido", other};
        EXPECT_FALSE(IsInfoSwitch(FirstArgument(2, argv))) << other;
    }
    const char* none[] = {"vevidadido"};
    EXPECT_FALSE(IsInfoSwitch(FirstArgument(1, none)));
}

}  // namespace
