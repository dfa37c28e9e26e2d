/*
 * Puts a new headless backend under a reset window system, and an unattended one back at the end;
 * InstallBackend takes ownership, backend_ only refers to it.
 */
#include "platform/window/HeadlessScreen.h"

#include <memory>

#include "platform/window/CurrentBackend.h"
#include "platform/window/WindowSystem.h"

namespace platform {

HeadlessScreen::HeadlessScreen(SIZE screen) {
    Ws().Reset();
    auto backend = std::make_unique<HeadlessBackend>(screen);
    backend_ = backend.get();
    InstallBackend(std::move(backend));
}

HeadlessScreen::~HeadlessScreen() {
    // Cleared first, so the hook cannot run during the teardown below.
    backend_->SetIdleHook(nullptr);
    Ws().Reset();
    InstallBackend(MakeDefaultBackend());
}

}  // namespace platform
