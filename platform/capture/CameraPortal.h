#pragma once
// The desktop's camera portal (org.freedesktop.portal.Camera on the session
// bus), the way a sandboxed program reaches cameras: access is asked once,
// at the first connection, and each PipeWire connection after that is a
// remote the portal opens, which shows the camera nodes only.
//
// Every call is bounded: a bus or portal that does not answer in time
// counts as absent. An access request still unanswered (the desktop asking
// the user) is looked at again by the next call, without waiting for it.

#include <chrono>
#include <string>

#include "platform/os/Result.h"

namespace platform::capture {

// How long one call waits for the bus and the portal.
inline constexpr std::chrono::milliseconds kCameraPortalAnswerTime{500};

// The line a refusal gives, word for word.
inline constexpr const char* kCameraAccessRefused =
    "camera access was refused; allow it in the desktop's privacy settings";

// True in a Flatpak sandbox: /.flatpak-info exists.
bool InCameraSandbox();

// A file descriptor of a PipeWire connection from OpenPipeWireRemote, for
// pw_context_connect_fd (which takes it over), once access is granted.
// Fails saying why: kCameraAccessRefused, access still being asked, no
// session bus, no portal, or no answer within `wait`. A refusal, a missing
// bus or portal are kept: later calls fail the same way without asking.
Result<int> OpenCameraPortalRemote(std::chrono::milliseconds wait = kCameraPortalAnswerTime);

// Forgets the access answer and the bus connection (for tests that change
// the session between cases).
void ResetCameraPortal();

}  // namespace platform::capture
