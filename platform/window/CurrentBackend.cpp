/*
 * Keeps the display backend in the shared WindowState and makes a default one on first demand;
 * CurrentScreen asks for it first, so a backend is installed before the screen is read.
 */
#include "platform/window/CurrentBackend.h"

#include "platform/window/HeadlessBackend.h"
#include "platform/window/WindowState.h"

namespace platform {

Backend& CurrentBackend() {
    WindowState& state = Wstate();
    if (!state.InstalledBackend()) state.SetBackend(MakeDefaultBackend());
    return *state.InstalledBackend();
}

void InstallBackend(std::unique_ptr<Backend> backend) { Wstate().SetBackend(std::move(backend)); }

ScreenBuffer& CurrentScreen() {
    CurrentBackend();
    return Wstate().Screen();
}

}  // namespace platform
