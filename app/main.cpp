// Program entry: "/ih" shows the information box; anything else runs the
// trainer and recogniser in a window on the desktop.
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "app/AppIcon.h"
#include "app/Entry.h"
#include "platform/backend/SdlBackend.h"

int main(int argc, char** argv) {
    // Window titles and typed text in Cyrillic need the desktop's locale.
    std::setlocale(LC_CTYPE, "");
    auto display = platform::SdlBackend::Create();
    const bool infoBox = IsInfoSwitch(FirstArgument(argc, argv));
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
