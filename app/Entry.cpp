#include "app/Entry.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "app/AppBitmaps.h"
#include "app/AppIcon.h"
#include "app/TrainingFileForm.h"
#include "app/qxMainForm_F443A8.h"
#include "app/qxMultiElement_F6B57C.h"
#include "platform/capture/CaptureWindow.h"
#include "platform/controls/Controls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/os/Cp1251.h"
#include "platform/os/Files.h"
#include "platform/window/GuiCallQueue.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/WindowTree.h"
#include "runtime/Share.h"

std::string FirstArgument(int argc, const char* const* argv) {
    if (argc < 2 || !argv[1]) return std::string();
    std::string argument(argv[1]);
    if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
        argument = argument.substr(1, argument.size() - 2);
    return argument;
}

bool IsInfoSwitch(const std::string& argument) { return argument == "/ih"; }

void ShowInfoBox() {
    const std::string text =
        std::string("Vevidadido 1.0\r\n\r\n") + std::string(
                                                    "Учится узнавать простые фигуры, показанные веб-камере.\r\n"
                                                    "Learns to recognise simple shapes held in front of a webcam."_cp);
    platform::MessageBoxA(0, text, "Vevidadido", platform::MB_OK | platform::MB_ICONINFORMATION);
}

namespace {

// One line on standard error when the training file the store loaded at
// start is not in the program's own form; the load itself is the store's.
void TellTrainingFileForm(TClassMainForm_F443A8& root) {
    const auto* store = static_cast<TClassMultiElement_F6B57C*>(root.Store->Boundary()->Schema);
    TData path;
    store->FilePathMemory->Value(path, 0);
    const std::string file = ToString(path).Str();
    const auto bytes = platform::ReadWholeFile(file);
    if (!bytes) return;
    const std::string note = app::StartupNote(app::ExamineTrainingFile(*bytes), file);
    if (!note.empty()) std::fprintf(stderr, "%s\n", note.c_str());
}

void MainWindowMessageBox(std::string_view text, std::string_view caption) {
    platform::MessageBoxA(platform::ApplicationMainWindow(), text, caption, platform::MB_OK);
}

}  // namespace

void ConnectRuntime() {
    SetGuiThread(&platform::WindowSystemGuiThread());
    SetMessageBox(MainWindowMessageBox);
}

void RegisterProgramResources() {
    ConnectRuntime();
    platform::RegisterStandardControls();
    platform::RegisterCaptureWindowClass();
    app::RegisterAppResources();
    RegisterAppIcon();
}

int RunApplication() {
    RegisterProgramResources();
    // Dispatch is still off: building fires nothing.
    auto schema = std::make_unique<TClassMainForm_F443A8>();
    schema->MainForm->Start();
    TellTrainingFileForm(*schema);
    platform::RunMessageLoop();
    // The closing main form switched dispatch off again: tearing down fires
    // nothing.
    schema.reset();
    return 0;
}
