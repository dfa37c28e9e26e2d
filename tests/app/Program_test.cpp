// The whole program on the headless display: the root schema built from the
// entry's code path, a file capture source standing in for the webcam, and
// a user choosing training, typing a label, remembering, saving, clearing
// and closing.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/Entry.h"
#include "app/qxMainForm_F443A8.h"
#include "platform/backend/Headless.h"
#include "platform/os/ExePath.h"
#include "platform/text/Cp1251.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"

namespace {

using namespace platform;

// One 176 x 144 frame in YUV4MPEG2 4:4:4: the left 88 columns black, the
// rest white (limited range).
std::string LeftBlackFrame() {
    std::string y4m = "YUV4MPEG2 W176 H144 F5:1 Ip A1:1 C444\nFRAME\n";
    for (int y = 0; y < 144; ++y)
        for (int x = 0; x < 176; ++x) y4m += char(x < 88 ? 16 : 235);
    y4m += std::string(2 * 176 * 144, char(128));
    return y4m;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Keeps the training file beside the test program as it was.
class TrainingFileGuard {
public:
    TrainingFileGuard() : path_(ExecutableFolder() + "Vevidadido.dat"), saved_(ReadFile(path_)) {
        std::remove(path_.c_str());
    }
    ~TrainingFileGuard() {
        std::remove(path_.c_str());
        if (saved_) std::ofstream(path_, std::ios::binary) << *saved_;
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::optional<std::string> saved_;
};

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/vv-program-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        folder_ = folder;
        video_ = folder_ + "/frames.y4m";
        std::ofstream(video_, std::ios::binary) << LeftBlackFrame();
        setenv("VEVIDADIDO_CAPTURE", video_.c_str(), 1);

        RegisterProgramResources();
        schema_ = std::make_unique<TClassMainForm_F443A8>();
        schema_->MainForm->Start();
        display_.RunUntilIdle();
    }
    void TearDown() override {
        schema_.reset();
        DisableEvents();
        SetStarted(false);  // a process runs one application; tests run several
        unsetenv("VEVIDADIDO_CAPTURE");
        std::remove(video_.c_str());
        rmdir(folder_.c_str());
    }

    std::string ResultText() { return GetWindowTextString(schema_->ResultLabel->Control()); }
    // Runs the loop until the result label shows `text` (ticks come every
    // 200 ms).
    bool WaitForResult(const std::string& text) {
        return display_.RunUntil([&] { return ResultText() == text; }, 5000);
    }
    void Click(TQXWin& element) { display_.Click(element.Control(), POINT{5, 5}); }

    TrainingFileGuard file_;
    headless::Display display_;
    std::string folder_, video_;
    std::unique_ptr<TClassMainForm_F443A8> schema_;
};

TEST_F(Program, StartsWithNothingChosenAndRecognisesEveryTick) {
    EXPECT_FALSE(schema_->TrainingRadio->Checked());
    EXPECT_FALSE(schema_->RecognitionRadio->Checked());
    EXPECT_FALSE(IsWindowEnabled(schema_->RememberButton->Control()));
    EXPECT_EQ(ResultText(), "");
    EXPECT_TRUE(IsWindowVisible(schema_->MainForm->Control()));

    EXPECT_TRUE(WaitForResult(std::string("0проц.="_cp)));

    Click(*schema_->TrainingRadio);
    EXPECT_TRUE(IsWindowEnabled(schema_->RememberButton->Control()));
    EXPECT_TRUE(schema_->TrainingRadio->Checked());
    Click(*schema_->RecognitionRadio);
    EXPECT_FALSE(IsWindowEnabled(schema_->RememberButton->Control()));
}

TEST_F(Program, TrainSaveClearAndCloseAsAUserWould) {
    const std::string pattern = [] {
        std::string row = "00000011111", all;
        for (int y = 0; y < 9; ++y) all += row;
        return all;
    }();
    const std::string label = std::string("Кв"_cp);

    ASSERT_TRUE(WaitForResult(std::string("0проц.="_cp)));
    Click(*schema_->TrainingRadio);
    Click(*schema_->LabelEdit);
    display_.Type(label);
    Click(*schema_->RememberButton);
    ASSERT_TRUE(WaitForResult("99" + std::string("проц.="_cp) + label)) << ResultText();

    // The grid view shows the frame's grid, stretched to 176 x 144.
    const HWND view = schema_->GridView->Control();
    EXPECT_EQ(display_.Pixel(view, POINT{8, 8}), RGB(0, 0, 0));
    EXPECT_EQ(display_.Pixel(view, POINT{170, 138}), RGB(255, 255, 255));

    Click(*schema_->SaveButton);
    EXPECT_EQ(ReadFile(file_.Path()), label + "=" + pattern + "\r\n");

    Click(*schema_->ClearButton);
    ASSERT_TRUE(WaitForResult(std::string("0проц.="_cp) + label)) << ResultText();
    EXPECT_EQ(ReadFile(file_.Path()), label + "=" + pattern + "\r\n");  // the file stays

    PostMessageA(schema_->MainForm->Control(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(display_.RunUntil([] { return false; }, 2000));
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
    schema_.reset();
    DisableEvents();
    SetStarted(false);
    std::ofstream(file_.Path(), std::ios::binary) << "half=" << pattern << "\r\n";
    schema_ = std::make_unique<TClassMainForm_F443A8>();
    schema_->MainForm->Start();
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
