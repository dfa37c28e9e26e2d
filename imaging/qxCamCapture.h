#pragma once
// The webcam preview: creates a video capture window over the host window
// given by Parent, connects it to capture driver DriverIndex and switches
// its preview on; from then on the capture window shows the live picture by
// itself. The element hands no frames to anyone: the recogniser snapshots
// the host's screen area. Nothing is reported when no camera is there; the
// capture window then exists and shows no video.
//
// The element neither destroys its capture windows nor disconnects them:
// each is a child of its host and goes with it.

#include "platform/window/Handle.h"
#include "runtime/Share.h"

class TQXCamCapture {
public:
    // input point: arguments are read in the order Parent, Scale, PreviewRate
    void Start(TData& data, uint16_t index);
    // output point: the capture window's handle, after the preview went on
    TLink OnStart;
    // data points
    TLink Scale;        // 0: unscaled from the top-left corner; otherwise stretched (default 1)
    TLink PreviewRate;  // milliseconds between preview frames (default 10)
    TLink Parent;       // the host window's handle (default 0: no host, no window)
    // property
    void SetDriverIndex(int32_t index) { driverIndex_ = index; }

    // The capture window made by the last Start (0 before, or when it could
    // not be made) and the host it read.
    platform::HWND CaptureWindow() const { return captureWindow_; }
    platform::HWND HostWindow() const { return hostWindow_; }

private:
    platform::HWND captureWindow_ = 0;
    platform::HWND hostWindow_ = 0;
    int32_t driverIndex_ = 0;
    AnsiString windowName_;
};
