#include "imaging/qxCamCapture.h"

#include "platform/capture/CaptureWindow.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Styles.h"

void TQXCamCapture::Start(TData& data, uint16_t) {
    using namespace platform;
    windowName_ = "qxCamCapture";
    hostWindow_ = ReadInteger(data, Parent, 0);
    RECT host{};
    GetWindowRect(hostWindow_, &host);
    captureWindow_ = capCreateCaptureWindowA(windowName_.Data(), WS_CHILD | WS_VISIBLE, 0, 0, Width(host), Height(host),
                                             hostWindow_, 0);
    // Results are not looked at: without a driver the window shows nothing
    // until a camera can be opened, and without a window the messages go
    // nowhere.
    SendMessageA(captureWindow_, WM_CAP_DRIVER_DISCONNECT, 0, 0);
    SendMessageA(captureWindow_, WM_CAP_DRIVER_CONNECT, WPARAM(driverIndex_), 0);
    const int32_t scale = ReadInteger(data, Scale, 1);
    SendMessageA(captureWindow_, WM_CAP_SET_SCALE, WPARAM(scale), 0);
    const int32_t rate = ReadInteger(data, PreviewRate, 10);
    SendMessageA(captureWindow_, WM_CAP_SET_PREVIEWRATE, WPARAM(rate), 0);
    SendMessageA(captureWindow_, WM_CAP_SET_PREVIEW, 1, 0);
    FireInteger(OnStart, captureWindow_);
}
