/*
 * Builds the program's root object on a headless display and drives it through clicks and keys,
 * while a capture source named in an environment variable supplies the frames. Both constructors
 * put an empty training file and the variable in place before Start builds the root. Start and End
 * form a pair that the constructors, the destructor and Restart share, so one harness can run the
 * program several times over the same folder and display.
 */
#include "tests/reliability/ProgramHarness.h"

#include <stdlib.h>

#include "app/Entry.h"
#include "app/StoreDriver.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Keys.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "runtime/qxMultiElement.h"

namespace reliability {

std::string DarkLeftFrames(int frames, int darkColumns) {
    std::string y4m = "YUV4MPEG2 W176 H144 F5:1 Ip A1:1 C444\n";
    for (int f = 0; f < frames; ++f) {
        y4m += "FRAME\n";
        for (int y = 0; y < 144; ++y)
            for (int x = 0; x < 176; ++x) y4m += char(x < darkColumns ? 16 : 235);
        // At 4:4:4 both chroma planes are full size: 2 * 25344 = 50688 bytes of neutral 128 follow
        // the 25344 luma bytes.
        y4m += std::string(2 * 176 * 144, char(128));
    }
    return y4m;
}

// Nine equal rows of 11 cells make 99; a count of 6 gives 00000011111 in each row. darkCells must
// lie in 0 to 11, or the cast to size_t turns a negative count into a huge one.
std::string DarkLeftPattern(int darkCells) {
    std::string pattern;
    const std::string row = std::string(std::size_t(darkCells), '0') + std::string(std::size_t(11 - darkCells), '1');
    for (int y = 0; y < 9; ++y) pattern += row;
    return pattern;
}

ProgramHarness::ProgramHarness(const std::string& video) : video_(folder_.Path("frames.y4m")) {
    WriteRaw(video_, video);
    WriteRaw(TrainingFile(), "");
    setenv("VEVIDADIDO_CAPTURE", video_.c_str(), 1);
    Start();
}

ProgramHarness::ProgramHarness(const CaptureList& captureList) : video_(captureList.value) {
    WriteRaw(TrainingFile(), "");
    setenv("VEVIDADIDO_CAPTURE", captureList.value.c_str(), 1);
    Start();
}

ProgramHarness::~ProgramHarness() {
    End();
    unsetenv("VEVIDADIDO_CAPTURE");
}

void ProgramHarness::Start() {
    RegisterProgramResources();
    root_ = std::make_unique<TClassMainForm_F443A8>();
    root_->MainForm->Start();
    display_.RunUntilIdle();
    // The store loaded the program folder's file at the start; the file of
    // our own replaces those samples and takes its place.
    app::OpenStoreAt(Store(), TrainingFile());
}

void ProgramHarness::End() {
    root_.reset();
    DisableEvents();
    SetStarted(false);  // a process runs one application; tests run several
}

void ProgramHarness::Restart() {
    End();
    Start();
}

// The reference dies with the root, so fetch it again after Restart.
TClassMultiElement_F6B57C& ProgramHarness::Store() {
    return *static_cast<TClassMultiElement_F6B57C*>(root_->Store->Boundary()->Schema);
}

std::string ProgramHarness::ResultText() { return platform::GetWindowTextString(root_->ResultLabel->Control()); }

bool ProgramHarness::WaitForResult(const std::string& text, int timeoutMs) {
    return display_.RunUntil([&] { return ResultText() == text; }, timeoutMs);
}

void ProgramHarness::Click(TQXWin& element) { display_.Click(element.Control(), platform::POINT{5, 5}); }

void ProgramHarness::RememberAs(const std::string& label, bool paste) {
    Click(*root_->TrainingRadio);
    Click(*root_->LabelEdit);
    if (paste) {
        platform::SetClipboardText(label);
        // Control is held around V to make a paste; without the release it would still be down for
        // later keys.
        display_.KeyDown(platform::VK_CONTROL);
        display_.PressKey('V');
        display_.KeyUp(platform::VK_CONTROL);
    } else {
        display_.Type(label);
    }
    Click(*root_->RememberButton);
}

bool ProgramHarness::MainWindowAlive() { return platform::IsWindowVisible(root_->MainForm->Control()); }

}  // namespace reliability
