/*
 * Forwards to the window system's state, handing over ownership of an installed backend.
 */
#include "platform/window/Backend.h"

#include "platform/window/WindowSystem.h"

namespace platform {

Backend& CurrentBackend() { return Ws().CurrentBackend(); }

void InstallBackend(std::unique_ptr<Backend> backend) { Ws().InstallBackend(std::move(backend)); }

}  // namespace platform
