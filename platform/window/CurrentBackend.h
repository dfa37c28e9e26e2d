#pragma once
// The display backend in use and the screen it shows. A headless backend
// nobody attends is installed on first use; a program that shows windows
// installs its own at start.

#include <memory>

#include "platform/window/Backend.h"
#include "platform/window/ScreenBuffer.h"

namespace platform {

Backend& CurrentBackend();
// Replaces the backend. The screen takes the new size, all of it dirty.
void InstallBackend(std::unique_ptr<Backend> backend);
// The composed screen, sized by the backend in use.
ScreenBuffer& CurrentScreen();

}  // namespace platform
