#pragma once
// platform/capture — video capture: the capture window and its sources (V4L2,
// Y4M clips, PPM folders).
//
// The video capture window: a child window that connects to a capture
// driver of the platform's list (CaptureDrivers.h) and shows its live
// picture. It is driven by the WM_CAP_* messages with their Windows
// numbers:
//
//   WM_CAP_DRIVER_CONNECT     wParam = driver index; opens the driver with
//                             the window's client size as the wanted frame
//                             size. TRUE on success; FALSE when there is no
//                             such driver or it cannot be opened, and the
//                             window then waits for one (below).
//   WM_CAP_DRIVER_DISCONNECT  drops the connection (the preview stops, the
//                             picture goes, any waiting ends).
//   WM_CAP_SET_SCALE          wParam 0: the frame at its own size from the
//                             top-left corner, cut off by the window;
//                             otherwise stretched to the window.
//   WM_CAP_SET_PREVIEWRATE    wParam = milliseconds between preview frames.
//   WM_CAP_SET_PREVIEW        wParam 1 on, 0 off. FALSE for "on" while
//                             there is no source (not connected, or waiting
//                             for a camera: its preview goes on when one
//                             opens).
//   WM_CAP_SET_CALLBACK_FRAME lParam = a CapFrameCallback (0: none), called
//                             with each new frame the window grabs, before
//                             it is painted.
//   WM_CAP_SET_CALLBACK_ERRORA lParam = a CapErrorCallback (0: none), called
//                             with kCapErrorSourceFailed and the reason when
//                             the connected source fails.
//   WM_CAP_SET_USER_DATA      lParam = a value kept for the caller (for its
//                             callbacks to find their way back);
//   WM_CAP_GET_USER_DATA      answers it.
//
// While the preview is on, a window timer at the preview rate grabs the
// next frame and repaints the window; the first frame is grabbed as soon as
// the preview goes on. Where no frame covers the window (no driver, or an
// unscaled frame smaller than the window) the window draws nothing, so
// whatever lies beneath it (its host) shows through. Frames are painted
// through the compositor like any window, so a snapshot of the screen or of
// the host window sees them.
//
// A camera that is not there yet, or comes and goes: while the window is
// connected but shows no camera (none could be opened at the connect, or
// the connected source failed: unplugged, stalled, an error), it looks the
// driver index up again in the driver list as it is now and opens what it
// finds, about once a second (kCaptureRetryInterval), one look-up per tick
// on the GUI thread. So a camera plugged in after the start is used, and
// one that comes back at another /dev/videoN is found. The camera looked
// for is the one kept: once a camera has been shown, that camera, known by
// what survives a replug (CaptureDevice::identity), under whatever node it
// comes back, while any other camera stays unshown; before that, when the
// index falls among the sources the user named (CaptureEnvironment::
// fileList), that named source, waited for while it is not there; else
// driver `index` of the list, the first camera to appear. When one opens, the
// preview starts by itself at the rate it had. A source that fails drops
// its last frame and repaints at once, so the preview is empty exactly as
// without a driver; a frozen last frame would go on being sampled and
// recognised as if it were live. WM_CAP_DRIVER_DISCONNECT and a new
// WM_CAP_DRIVER_CONNECT end the waiting.
//
// The window shows no message. It tells the capture diagnostics
// (CaptureDiagnostics.h) one line per change: no camera at the connect
// (and why), the connected camera failing, and a camera shown after either
// (at its first frame). Look-ups that fail as the last one did say nothing;
// while no camera was shown since the connect, one that fails for a new
// reason (a camera plugged in that cannot be used) says so once.
// A recording (a video file or a picture folder) passes over the parts it
// cannot read; each is told once per connection, however often it plays
// round.

#include <cstdint>
#include <optional>

#include "platform/capture/CaptureDrivers.h"
#include "platform/window/Messages.h"
#include "platform/window/WindowTypes.h"

namespace platform {

inline constexpr UINT WM_CAP_START = WM_USER;
inline constexpr UINT WM_CAP_SET_CALLBACK_ERRORA = WM_CAP_START + 2;
inline constexpr UINT WM_CAP_SET_CALLBACK_FRAME = WM_CAP_START + 5;
inline constexpr UINT WM_CAP_GET_USER_DATA = WM_CAP_START + 8;
inline constexpr UINT WM_CAP_SET_USER_DATA = WM_CAP_START + 9;
inline constexpr UINT WM_CAP_DRIVER_CONNECT = WM_CAP_START + 10;
inline constexpr UINT WM_CAP_DRIVER_DISCONNECT = WM_CAP_START + 11;
inline constexpr UINT WM_CAP_SET_PREVIEW = WM_CAP_START + 50;
inline constexpr UINT WM_CAP_SET_PREVIEWRATE = WM_CAP_START + 52;
inline constexpr UINT WM_CAP_SET_SCALE = WM_CAP_START + 53;

// The callbacks, and the error number of a failed source.
using CapFrameCallback = LRESULT (*)(HWND capture, const capture::CaptureFrame* frame);
using CapErrorCallback = LRESULT (*)(HWND capture, int id, const char* text);
inline constexpr int kCapErrorSourceFailed = 1;

inline constexpr const char* kCaptureWindowClass = "VvCaptureWindow";
// The preview interval before WM_CAP_SET_PREVIEWRATE (15 frames a second).
inline constexpr UINT kDefaultPreviewRate = 66;

// How often a window without a camera looks for one again.
inline constexpr UINT kCaptureRetryInterval = 1000;

// Registers the class (once; later calls answer the same atom).
ATOM RegisterCaptureWindowClass();

// Creates a capture window (registering the class first when needed);
// 0 when the window cannot be created, e.g. a child without a parent.
HWND capCreateCaptureWindowA(const char* windowName, uint32_t style, int32_t x, int32_t y, int32_t width,
                             int32_t height, HWND parent, int32_t id);

// The list of drivers that WM_CAP_DRIVER_CONNECT chooses from: the
// process's environment (CaptureEnvironment::FromProcess, read at each
// connect) unless a test has put another one in its place; nothing puts
// the process's environment back.
void SetCaptureEnvironment(std::optional<capture::CaptureEnvironment> environment);

// The retry interval of windows that start waiting from now on, for
// tests that cannot wait seconds; kCaptureRetryInterval puts it back.
void SetCaptureRetryInterval(UINT ms);

}  // namespace platform
