#include "platform/capture/CaptureWindow.h"

#include <algorithm>
#include <memory>

#include "platform/capture/FrameFit.h"
#include "platform/compositor/Paint.h"
#include "platform/window/ClassTable.h"
#include "platform/window/DefWindowProc.h"
#include "platform/window/Geometry.h"
#include "platform/window/MessageLoop.h"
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

// What one capture window knows, kept behind its extra bytes.
struct CaptureState {
    std::unique_ptr<CaptureSource> source;
    CaptureFrame frame;  // the last frame grabbed; empty before the first
    bool scale = false;
    UINT rate = kDefaultPreviewRate;
    bool preview = false;
};

std::optional<capture::CaptureEnvironment>& EnvironmentOverride() {
    static std::optional<capture::CaptureEnvironment> environment;
    return environment;
}

CaptureState* StateOf(HWND hwnd) { return reinterpret_cast<CaptureState*>(GetWindowLongPtrA(hwnd, 0)); }

SIZE ClientSize(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return SIZE{Width(client), Height(client)};
}

void StopPreviewTimer(HWND hwnd, CaptureState& state) {
    state.preview = false;
    KillTimer(hwnd, kPreviewTimer);
}

// Takes the next frame; a source that failed is let go and the preview
// stops, leaving the last picture in place.
void GrabFrame(HWND hwnd, CaptureState& state) {
    if (!state.source) return;
    switch (state.source->Grab(state.frame)) {
    case GrabStatus::Frame: InvalidateRect(hwnd, nullptr, false); break;
    case GrabStatus::NotReady: break;
    case GrabStatus::Failed:
        StopPreviewTimer(hwnd, state);
        state.source.reset();
        break;
    }
}

LRESULT Connect(HWND hwnd, CaptureState& state, WPARAM index) {
    StopPreviewTimer(hwnd, state);
    state.source.reset();
    const auto environment = EnvironmentOverride().value_or(capture::CaptureEnvironment::FromProcess());
    const SIZE size = ClientSize(hwnd);
    auto opened = capture::OpenCaptureDriver(int(index), {size.cx, size.cy}, environment);
    state.source = std::move(opened.source);
    return state.source ? 1 : 0;
}

LRESULT Disconnect(HWND hwnd, CaptureState& state) {
    StopPreviewTimer(hwnd, state);
    state.source.reset();
    state.frame = CaptureFrame{};
    InvalidateRect(hwnd, nullptr, false);
    return 1;
}

LRESULT SetPreview(HWND hwnd, CaptureState& state, bool on) {
    if (!on || !state.source) {
        StopPreviewTimer(hwnd, state);
        return on ? 0 : 1;
    }
    state.preview = true;
    SetTimer(hwnd, kPreviewTimer, state.rate, nullptr);
    GrabFrame(hwnd, state);
    return 1;
}

LRESULT SetPreviewRate(HWND hwnd, CaptureState& state, WPARAM ms) {
    state.rate = UINT(ms);
    if (state.preview) SetTimer(hwnd, kPreviewTimer, state.rate, nullptr);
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

LRESULT CaptureMessage(HWND hwnd, CaptureState& state, UINT msg, WPARAM wParam) {
    switch (msg) {
    case WM_CAP_DRIVER_CONNECT: return Connect(hwnd, state, wParam);
    case WM_CAP_DRIVER_DISCONNECT: return Disconnect(hwnd, state);
    case WM_CAP_SET_SCALE:
        state.scale = wParam != 0;
        InvalidateRect(hwnd, nullptr, false);
        return 1;
    case WM_CAP_SET_PREVIEWRATE: return SetPreviewRate(hwnd, state, wParam);
    case WM_CAP_SET_PREVIEW: return SetPreview(hwnd, state, wParam != 0);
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
        return 0;
    case WM_CAP_DRIVER_CONNECT:
    case WM_CAP_DRIVER_DISCONNECT:
    case WM_CAP_SET_SCALE:
    case WM_CAP_SET_PREVIEWRATE:
    case WM_CAP_SET_PREVIEW: return CaptureMessage(hwnd, *state, msg, wParam);
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

ATOM RegisterCaptureWindowClass() {
    if (const auto registered = Ws().classes.Find(kCaptureWindowClass)) return registered->atom;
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

}  // namespace platform
