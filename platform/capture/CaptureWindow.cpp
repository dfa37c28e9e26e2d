#include "platform/capture/CaptureWindow.h"

#include <algorithm>
#include <memory>
#include <set>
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
using capture::GrabOutcome;

constexpr uintptr_t kPreviewTimer = 1;
constexpr uintptr_t kRetryTimer = 2;

// The driver a window was asked to connect, kept so that it can be looked
// up and opened again while no camera is shown.
struct Connection {
    int index = 0;
    capture::FrameSize wanted;
    capture::CaptureEnvironment environment;
    // The driver last opened; set whenever there is a source.
    capture::CaptureDriver driver;
    // The parts of a recording already told as skipped: each is told once
    // for the connection, however often the recording plays round.
    std::set<std::string> skipped;
    // The identity (CaptureDevice::identity) of the driver last opened, and
    // of the camera kept: the first one shown, looked up by it from then on
    // under whatever node it comes back, so no other camera takes its place.
    std::string opened;
    std::string kept;
};

// Why no camera has been shown since: none could be opened since the
// connect, or the one shown failed.
enum class Absence { None, NoCamera, Lost };

// What one capture window knows, kept behind its extra bytes.
struct CaptureState {
    std::unique_ptr<CaptureSource> source;
    CaptureFrame frame;  // the last frame grabbed; empty before the first
    bool scale = false;
    UINT rate = kDefaultPreviewRate;
    // The preview is on; its timer runs while there is a source.
    bool preview = false;
    // From a connect until the disconnect, whether a driver opened or not.
    std::optional<Connection> connection;
    // There is no source: the driver is looked up and opened again each tick.
    bool retrying = false;
    // Not None until the next frame, which says which camera is shown.
    Absence absence = Absence::None;
    // The last line told about the absence: a look-up that fails the same
    // way again says nothing.
    std::string told;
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

// The part of the client area the picture covers: all of it stretched,
// else the frame at its own size from the top-left corner; nothing before
// the first frame (what lies beneath shows there).
RECT PictureArea(HWND hwnd, const CaptureState& state) {
    if (state.frame.width <= 0 || state.frame.height <= 0) return RECT{};
    const SIZE client = ClientSize(hwnd);
    if (state.scale) return RECT{0, 0, client.cx, client.cy};
    return RECT{0, 0, std::min(client.cx, state.frame.width), std::min(client.cy, state.frame.height)};
}

// The picture changed: the compositor learns what it covers and repaints it.
void ShowPicture(HWND hwnd, const CaptureState& state) {
    SetOpaqueArea(hwnd, PictureArea(hwnd, state));
    InvalidateRect(hwnd, nullptr, false);
}

void Tell(CaptureState& state, std::string line) {
    if (line == state.told) return;
    capture::ReportCaptureProblem(line);
    state.told = std::move(line);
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
    state.absence = Absence::None;
    state.told.clear();
    state.source.reset();
    state.connection.reset();
}

// The connection's camera in the list as it is now: the camera kept, by its
// identity; before one is shown, the source the user named at that place of
// the list (waited for while it is not there), else driver `index` of the
// list. The device is the last of `usable`, when it is there.
struct LookUp {
    capture::CaptureDeviceReport report;
    bool found = false;
    // The list the failure line speaks of, and the index in it.
    capture::CaptureEnvironment environment;
    int index = 0;
};

LookUp LookUpCamera(const Connection& c) {
    if (!c.kept.empty()) {
        capture::CaptureDeviceReport report = capture::FindCaptureDevice(c.environment, c.kept);
        const bool found = !report.usable.empty();
        return {std::move(report), found, c.environment, c.index};
    }
    const std::vector<std::string> named = capture::SplitCaptureList(c.environment.fileList);
    if (c.index >= 0 && size_t(c.index) < named.size()) {
        capture::CaptureEnvironment alone = c.environment;
        alone.fileList = named[size_t(c.index)];
        alone.scanDevices = false;
        capture::CaptureDeviceReport report = capture::LookUpCaptureDevice(alone, 0);
        const bool found = !report.usable.empty();
        return {std::move(report), found, alone, 0};
    }
    capture::CaptureDeviceReport report = capture::LookUpCaptureDevice(c.environment, c.index);
    const bool found = c.index >= 0 && size_t(c.index) < report.usable.size();
    return {std::move(report), found, c.environment, c.index};
}

// Looks the connection's camera up in the list as it is now, so a camera
// plugged in later or back at another node is found, and opens it. When it
// does not open, the failure is the line that says why.
Result<void> OpenDriver(CaptureState& state) {
    Connection& c = *state.connection;
    const LookUp lookUp = LookUpCamera(c);
    if (!lookUp.found) return Failure{capture::NoCameraLine(lookUp.report, lookUp.index, lookUp.environment)};
    const capture::CaptureDevice& device = lookUp.report.usable.back();
    const capture::CaptureDriver& driver = device.driver;
    auto tellSkipped = [&c](const std::string& part, const std::string& reason) {
        if (c.skipped.insert(part).second) capture::ReportCaptureProblem(capture::SkippedLine(part, reason));
    };
    auto opened = capture::OpenCaptureDriver(driver, c.wanted, c.environment.device, tellSkipped);
    if (!opened) return Failure{capture::CannotOpenLine(c.index, driver, opened.Error())};
    c.driver = driver;
    c.opened = device.identity;
    state.source = std::move(*opened);
    return {};
}

// The source failed: the picture goes at once, so nothing goes on sampling
// a frame that no longer changes, and the driver is looked up again later.
void LoseSource(HWND hwnd, CaptureState& state, const std::string& why) {
    KillTimer(hwnd, kPreviewTimer);
    state.source.reset();
    state.frame = CaptureFrame{};
    ShowPicture(hwnd, state);
    if (state.onError) state.onError(hwnd, kCapErrorSourceFailed, why.c_str());
    if (!state.connection) return;
    const Connection& c = *state.connection;
    switch (state.absence) {
    case Absence::None:
        state.absence = Absence::Lost;
        Tell(state, capture::CameraLostLine(c.index, c.driver, why));
        break;
    // Opened after none could be, and failed before its first frame.
    case Absence::NoCamera: Tell(state, capture::CannotOpenLine(c.index, c.driver, why)); break;
    // Back, and failed again before its first frame: still lost.
    case Absence::Lost: break;
    }
    StartRetrying(hwnd, state);
}

void GrabFrame(HWND hwnd, CaptureState& state) {
    if (!state.source) return;
    const capture::GrabResult grabbed = state.source->Grab(state.frame);
    if (!grabbed) {
        LoseSource(hwnd, state, grabbed.Error());
        return;
    }
    switch (*grabbed) {
    case GrabOutcome::Frame:
        if (state.onFrame) state.onFrame(hwnd, &state.frame);
        ShowPicture(hwnd, state);
        if (state.connection && state.connection->kept.empty()) state.connection->kept = state.connection->opened;
        if (state.absence != Absence::None) {
            const Connection& c = *state.connection;
            capture::ReportCaptureProblem(capture::CameraShownLine(c.index, c.driver, state.absence == Absence::Lost));
            state.absence = Absence::None;
            state.told.clear();
        }
        break;
    case GrabOutcome::NotReady: break;
    }
}

// One look-up while no camera is shown. A failed one waits for the next
// tick; it tells why only while no camera has been shown since the connect
// and the reason is new (a camera plugged in but not usable): a lost
// camera's line already said what to check.
void Retry(HWND hwnd, CaptureState& state) {
    if (!state.retrying || !state.connection) return;
    if (const Result<void> opened = OpenDriver(state); !opened) {
        if (state.absence == Absence::NoCamera) Tell(state, opened.Error());
        return;
    }
    KillTimer(hwnd, kRetryTimer);
    state.retrying = false;
    if (state.preview) {
        SetTimer(hwnd, kPreviewTimer, state.rate, nullptr);
        GrabFrame(hwnd, state);
    }
}

// Connects driver `wParam`; without one to open, says why and goes on
// looking for it.
LRESULT Connect(HWND hwnd, CaptureState& state, WPARAM wParam) {
    DropConnection(hwnd, state);
    const SIZE size = ClientSize(hwnd);
    state.connection = Connection{int(wParam),
                                  {size.cx, size.cy},
                                  EnvironmentOverride().value_or(capture::CaptureEnvironment::FromProcess()),
                                  {},
                                  {},
                                  {},
                                  {}};
    const Result<void> opened = OpenDriver(state);
    if (opened) return 1;
    state.absence = Absence::NoCamera;
    Tell(state, opened.Error());
    StartRetrying(hwnd, state);
    return 0;
}

LRESULT Disconnect(HWND hwnd, CaptureState& state) {
    DropConnection(hwnd, state);
    state.frame = CaptureFrame{};
    ShowPicture(hwnd, state);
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
    const RECT clip = dc ? dc->DeviceClip() : RECT{};
    // The same area the compositor is told the picture covers.
    const RECT picture = PictureArea(hwnd, state);
    if (dc && dc->Target() && !IsRectEmpty(clip) && !IsRectEmpty(picture)) {
        Bitmap* target = dc->DrawTarget();
        const POINT origin = dc->Origin();
        const capture::PixelSurface surface{target->Row(clip.top) + clip.left, Width(clip), Height(clip),
                                            size_t(target->Width())};
        const capture::PixelRect rect{origin.x - clip.left, origin.y - clip.top, Width(picture), Height(picture)};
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
        ShowPicture(hwnd, state);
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
    case WM_SIZE: SetOpaqueArea(hwnd, PictureArea(hwnd, *state)); return DefWindowProcA(hwnd, msg, wParam, lParam);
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
