#include "platform/capture/CaptureWindow.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/capture/CaptureDiagnostics.h"
#include "platform/capture/FrameFit.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Paint.h"
#include "platform/window/Timers.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

using capture::CaptureFrame;
using capture::CaptureSource;
using capture::GrabStatus;

constexpr uintptr_t kPreviewTimer = 1;
constexpr uintptr_t kRetryTimer = 2;

// The driver a window is connected to, kept so that a source that failed
// can be opened again as it was.
struct Connection {
    int index = 0;
    capture::CaptureDriver driver;
    capture::FrameSize wanted;
    capture::V4l2Device* device = nullptr;
};

// What one capture window knows, kept behind its extra bytes.
struct CaptureState {
    std::unique_ptr<CaptureSource> source;
    CaptureFrame frame;  // the last frame grabbed; empty before the first
    bool scale = false;
    UINT rate = kDefaultPreviewRate;
    // The preview is on; its timer runs while there is a source.
    bool preview = false;
    std::optional<Connection> connection;
    // The source failed and is being opened again until it is back.
    bool retrying = false;
    // The source failed and has delivered no frame since: its return is
    // announced at the first one, and a failure before that says nothing.
    bool lost = false;
    // What the caller set: its callbacks and its value.
    CapFrameCallback onFrame = nullptr;
    CapErrorCallback onError = nullptr;
    LPARAM userData = 0;
};

std::optional<capture::CaptureEnvironment>& EnvironmentOverride() {
    static std::optional<capture::CaptureEnvironment> environment;
    return environment;
}

UINT& RetryInterval() {
    static UINT interval = kCaptureRetryInterval;
    return interval;
}

CaptureState* StateOf(HWND hwnd) { return reinterpret_cast<CaptureState*>(GetWindowLongPtrA(hwnd, 0)); }

SIZE ClientSize(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return SIZE{Width(client), Height(client)};
}

void StartRetrying(HWND hwnd, CaptureState& state) {
    state.retrying = true;
    SetTimer(hwnd, kRetryTimer, RetryInterval(), nullptr);
}

// Ends the connection: no source, no timer, no retrying.
void DropConnection(HWND hwnd, CaptureState& state) {
    KillTimer(hwnd, kPreviewTimer);
    KillTimer(hwnd, kRetryTimer);
    state.preview = false;
    state.retrying = false;
    state.lost = false;
    state.source.reset();
    state.connection.reset();
}

// The source failed: the picture goes at once, so nothing goes on sampling
// a frame that no longer changes, and the driver is opened again later.
void LoseSource(HWND hwnd, CaptureState& state) {
    const std::string why = state.source->LastError();
    KillTimer(hwnd, kPreviewTimer);
    state.source.reset();
    state.frame = CaptureFrame{};
    InvalidateRect(hwnd, nullptr, false);
    if (state.onError) state.onError(hwnd, kCapErrorSourceFailed, why.c_str());
    if (!state.connection) return;
    if (!state.lost) {
        capture::ReportCaptureProblem(capture::CameraLostLine(state.connection->index, state.connection->driver, why));
    }
    state.lost = true;
    StartRetrying(hwnd, state);
}

void GrabFrame(HWND hwnd, CaptureState& state) {
    if (!state.source) return;
    switch (state.source->Grab(state.frame)) {
    case GrabStatus::Frame:
        if (state.onFrame) state.onFrame(hwnd, &state.frame);
        InvalidateRect(hwnd, nullptr, false);
        if (state.lost && state.connection) {
            state.lost = false;
            capture::ReportCaptureProblem(capture::CameraBackLine(state.connection->index, state.connection->driver));
        }
        break;
    case GrabStatus::NotReady: break;
    case GrabStatus::Failed: LoseSource(hwnd, state); break;
    }
}

// One attempt to open the lost driver again; a failed one waits quietly for
// the next tick.
void Retry(HWND hwnd, CaptureState& state) {
    if (!state.retrying || !state.connection) return;
    const Connection& c = *state.connection;
    auto opened = capture::OpenCaptureDriver(c.driver, c.wanted, c.device);
    if (!opened) return;
    KillTimer(hwnd, kRetryTimer);
    state.retrying = false;
    state.source = std::move(opened.source);
    if (state.preview) {
        SetTimer(hwnd, kPreviewTimer, state.rate, nullptr);
        GrabFrame(hwnd, state);
    }
}

LRESULT Connect(HWND hwnd, CaptureState& state, WPARAM wParam) {
    DropConnection(hwnd, state);
    const auto environment = EnvironmentOverride().value_or(capture::CaptureEnvironment::FromProcess());
    const int index = int(wParam);
    const capture::CaptureDeviceReport report = capture::ListCaptureDevices(environment, false);
    if (index < 0 || size_t(index) >= report.usable.size()) {
        capture::ReportCaptureProblem(capture::NoCameraLine(report, index, environment));
        return 0;
    }
    const SIZE size = ClientSize(hwnd);
    Connection c{index, report.usable[size_t(index)].driver, {size.cx, size.cy}, environment.device};
    auto opened = capture::OpenCaptureDriver(c.driver, c.wanted, c.device);
    if (!opened) {
        capture::ReportCaptureProblem(capture::CannotOpenLine(index, c.driver, opened.error));
        return 0;
    }
    state.source = std::move(opened.source);
    state.connection = std::move(c);
    return 1;
}

LRESULT Disconnect(HWND hwnd, CaptureState& state) {
    DropConnection(hwnd, state);
    state.frame = CaptureFrame{};
    InvalidateRect(hwnd, nullptr, false);
    return 1;
}

LRESULT SetPreview(HWND hwnd, CaptureState& state, bool on) {
    if (!on) {
        state.preview = false;
        KillTimer(hwnd, kPreviewTimer);
        return 1;
    }
    if (!state.source) {
        // A source being retried starts its preview when it is back.
        state.preview = state.retrying;
        return 0;
    }
    state.preview = true;
    SetTimer(hwnd, kPreviewTimer, state.rate, nullptr);
    GrabFrame(hwnd, state);
    return 1;
}

LRESULT SetPreviewRate(HWND hwnd, CaptureState& state, WPARAM ms) {
    state.rate = UINT(ms);
    if (state.preview && state.source) SetTimer(hwnd, kPreviewTimer, state.rate, nullptr);
    return 1;
}

// Draws the last frame into the part of the window being painted: at its
// own size from the top-left corner, or stretched over the client area.
void Paint(HWND hwnd, const CaptureState& state) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Bitmap* target = dc ? dc->Target() : nullptr;
    const RECT clip = dc ? dc->DeviceClip() : RECT{};
    if (target && !IsRectEmpty(clip) && state.frame.width > 0) {
        const SIZE client = ClientSize(hwnd);
        const POINT origin = dc->Origin();
        const capture::PixelSurface surface{target->Row(clip.top) + clip.left, Width(clip), Height(clip),
                                            size_t(target->Width())};
        capture::PixelRect rect{origin.x - clip.left, origin.y - clip.top, client.cx, client.cy};
        if (!state.scale) {
            rect.width = std::min(rect.width, state.frame.width);
            rect.height = std::min(rect.height, state.frame.height);
        }
        const auto fit = state.scale ? capture::FrameFit::Stretch : capture::FrameFit::TopLeft;
        capture::DrawFrame(state.frame, surface, rect, fit, 0);
    }
    EndPaint(hwnd, &ps);
}

LRESULT CaptureMessage(HWND hwnd, CaptureState& state, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CAP_DRIVER_CONNECT: return Connect(hwnd, state, wParam);
    case WM_CAP_DRIVER_DISCONNECT: return Disconnect(hwnd, state);
    case WM_CAP_SET_SCALE:
        state.scale = wParam != 0;
        InvalidateRect(hwnd, nullptr, false);
        return 1;
    case WM_CAP_SET_PREVIEWRATE: return SetPreviewRate(hwnd, state, wParam);
    case WM_CAP_SET_PREVIEW: return SetPreview(hwnd, state, wParam != 0);
    case WM_CAP_SET_CALLBACK_FRAME: state.onFrame = reinterpret_cast<CapFrameCallback>(lParam); return 1;
    case WM_CAP_SET_CALLBACK_ERRORA: state.onError = reinterpret_cast<CapErrorCallback>(lParam); return 1;
    case WM_CAP_SET_USER_DATA: state.userData = lParam; return 1;
    case WM_CAP_GET_USER_DATA: return state.userData;
    default: return 0;
    }
}

LRESULT CaptureWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(new CaptureState));
    CaptureState* state = StateOf(hwnd);
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrA(hwnd, 0, 0);
        delete state;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    if (!state) return DefWindowProcA(hwnd, msg, wParam, lParam);
    switch (msg) {
    case WM_PAINT: Paint(hwnd, *state); return 0;
    case WM_TIMER:
        if (wParam == kPreviewTimer && state->preview) GrabFrame(hwnd, *state);
        if (wParam == kRetryTimer) Retry(hwnd, *state);
        return 0;
    case WM_CAP_DRIVER_CONNECT:
    case WM_CAP_DRIVER_DISCONNECT:
    case WM_CAP_SET_SCALE:
    case WM_CAP_SET_PREVIEWRATE:
    case WM_CAP_SET_PREVIEW:
    case WM_CAP_SET_CALLBACK_FRAME:
    case WM_CAP_SET_CALLBACK_ERRORA:
    case WM_CAP_SET_USER_DATA:
    case WM_CAP_GET_USER_DATA: return CaptureMessage(hwnd, *state, msg, wParam, lParam);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

ATOM RegisterCaptureWindowClass() {
    if (const auto registered = Ws().Classes().Find(kCaptureWindowClass)) return registered->atom;
    WNDCLASSA wc;
    wc.lpfnWndProc = &CaptureWindowProc;
    wc.cbWndExtra = int(sizeof(LONG_PTR));
    wc.hbrBackground = nullptr;  // what lies beneath shows where no frame is
    wc.lpszClassName = kCaptureWindowClass;
    return RegisterClassA(&wc);
}

HWND capCreateCaptureWindowA(const char* windowName, uint32_t style, int32_t x, int32_t y, int32_t width,
                             int32_t height, HWND parent, int32_t id) {
    RegisterCaptureWindowClass();
    return CreateWindowExA(0, kCaptureWindowClass, windowName, style, x, y, width, height, parent, id);
}

void SetCaptureEnvironment(std::optional<capture::CaptureEnvironment> environment) {
    EnvironmentOverride() = std::move(environment);
}

void SetCaptureRetryInterval(UINT ms) { RetryInterval() = ms; }

}  // namespace platform
