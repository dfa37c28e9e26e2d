// Program entry: "/ih" shows the information box; --help, --version and a
// malformed option are answered on the terminal without a display;
// anything else runs the trainer and recogniser in a window on the
// desktop, showing the camera --camera names.
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AppIcon.h"
#include "app/Entry.h"
#include "platform/backend/SdlBackend.h"
#include "platform/capture/CaptureDrivers.h"
#include "platform/os/Paths.h"

namespace {

constexpr int kExitUsage = 2;

int Usage(const std::string& problem) {
    std::fprintf(stderr, "vevidadido: %s\n%sTry 'vevidadido --help'.\n", problem.c_str(), UsageText().c_str());
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // Window titles and typed text in Cyrillic need the desktop's locale.
    std::setlocale(LC_CTYPE, "");
    const EntryRequest request = ReadCommandLine(argc, argv);
    switch (request.kind) {
    case EntryRequest::Kind::Help: std::fputs(HelpText(platform::ExecutableFolder()).c_str(), stdout); return 0;
    case EntryRequest::Kind::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case EntryRequest::Kind::Usage: return Usage(request.problem);
    case EntryRequest::Kind::InfoBox:
    case EntryRequest::Kind::Run: break;
    }
    if (!request.camera.empty()) {
        auto list = CameraList(request.camera, platform::capture::CaptureEnvironment::FromProcess());
        if (!list) {
            std::fprintf(stderr, "vevidadido: %s\n", list.Error().c_str());
            return kExitUsage;
        }
        platform::capture::SetNamedCaptureSources(*list);
    }
    auto display = platform::SdlBackend::Create(VV_APP_ID);
    const bool infoBox = request.kind == EntryRequest::Kind::InfoBox;
    if (!display && !infoBox) {
        std::fprintf(stderr, "vevidadido: no display to show the window on: %s\n", display.Error().c_str());
        return 1;
    }
    // Without a display the information box is written to standard error.
    if (display) platform::InstallBackend(std::move(*display));
    if (infoBox) {
        RegisterAppIcon();  // the box carries the program's icon
        ShowInfoBox();
        return 0;
    }
    return RunApplication();
}
