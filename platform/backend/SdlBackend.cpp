#include "platform/backend/SdlBackend.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/backend/DisplayScale.h"
#include "platform/backend/SdlInput.h"
#include "platform/backend/SdlX11.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Cursor.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Input.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

// Where the pointer goes when it leaves our windows: outside every one.
constexpr POINT kNowhere{-32000, -32000};

// The screen spans every display, from (0, 0), in our units.
SIZE DesktopSize(int scale) {
    SIZE size{};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        size.cx = std::max(size.cx, bounds.x + bounds.w);
        size.cy = std::max(size.cy, bounds.y + bounds.h);
    }
    if (size.cx <= 0 || size.cy <= 0) return SIZE{1024, 768};
    return SIZE{size.cx / scale, size.cy / scale};
}

SDL_SystemCursor SystemCursorOf(HCURSOR cursor) {
    switch (cursor) {
    case IDC_IBEAM: return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT: return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_CROSS: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_SIZENWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS: return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_SIZEALL: return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_NO: return SDL_SYSTEM_CURSOR_NO;
    case IDC_HAND: return SDL_SYSTEM_CURSOR_HAND;
    case IDC_APPSTARTING: return SDL_SYSTEM_CURSOR_WAITARROW;
    default: return SDL_SYSTEM_CURSOR_ARROW;
    }
}

// The window an SDL event concerns (its windowID), 0 for none of ours.
Uint32 WindowIdOf(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
    }
}

// A video driver asked for by name in the environment (as tests do).
bool DriverAskedFor() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && *asked;
}

// SDL falls back to drawing off screen when no desktop answers; windows
// nobody can see are no display, unless a driver was asked for by name.
bool ShowsNothing(const char* driver) {
    if (DriverAskedFor()) return false;
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Whether the Wayland library could find a desktop to connect to: a socket
// handed over, an absolute socket path, or the runtime folder it looks for
// the socket in. Without any of them it fails, after writing a line of its
// own to standard error.
bool WaylandReachable() {
    const char* socket = std::getenv("WAYLAND_SOCKET");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return (socket && *socket) || (display && display[0] == '/') || (runtime && runtime[0] == '/');
}

// SDL's drivers in SDL's own order, leaving out the Wayland driver where it
// cannot connect, so a missing display gives our message alone. Unchanged
// when the environment names the drivers.
void ChooseDriverOrder() {
    if (DriverAskedFor() || WaylandReachable()) return;
    std::string order;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || std::strcmp(name, "wayland") == 0) continue;
        if (!order.empty()) order += ',';
        order += name;
    }
    if (!order.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, order.c_str());
}

bool IsDriver(const char* name) {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, name) == 0;
}

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The program's scale on this desktop; a VEVIDADIDO_SCALE it cannot use is
// said once.
int DesktopScale() {
    const bool x11 = IsDriver("x11");
    const std::string resources = x11 ? X11Resources() : std::string();
    const ScaleChoice choice = ChooseScale(
        ScaleSources{Environment("VEVIDADIDO_SCALE"), Environment("GDK_SCALE"), resources, IsDriver("wayland")});
    if (!choice.warning.empty()) std::fprintf(stderr, "%s\n", choice.warning.c_str());
    return choice.scale;
}

}  // namespace

Result<std::unique_ptr<SdlBackend>> SdlBackend::Create(std::string_view appId) {
    std::setlocale(LC_CTYPE, "");
    // SDL 2 reads the window class from these two variables when it starts.
    if (!appId.empty()) {
        const std::string id(appId);
        ::setenv("SDL_VIDEO_X11_WMCLASS", id.c_str(), 1);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", id.c_str(), 1);
    }
    // A desktop window, not a game's: compositors keep composing it.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Closing the last window is our WM_CLOSE, not a request to quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A click that activates a window also acts, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    ChooseDriverOrder();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return Failure{std::string(SDL_GetError())};
    }
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_Quit();
        return Failure{"no desktop display could be opened (see DISPLAY or WAYLAND_DISPLAY)"};
    }
    // On X11 the window surfaces are plain memory, which shows the first
    // frame soonest; every other driver (Wayland has no such surfaces)
    // presents them through SDL's own texture path.
    if (IsDriver("x11")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const Uint32 wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent == Uint32(-1)) {
        Failure failure{std::string(SDL_GetError())};
        SDL_Quit();
        return failure;
    }
    SDL_StartTextInput();
    const int scale = DesktopScale();
    std::unique_ptr<SdlBackend> backend(new SdlBackend(DesktopSize(scale), wakeEvent));
    backend->mirror_.SetScale(scale);
    // X11 surfaces are the window's pixels, and the tests' in-memory ones
    // are read back; elsewhere (Wayland) a renderer draws at the output's
    // scale.
    backend->mirror_.PresentThroughRenderer(!IsDriver("x11") && !IsDriver("dummy"));
    backend->mirror_.MirrorExisting();
    return Result<std::unique_ptr<SdlBackend>>(std::move(backend));
}

SdlBackend::SdlBackend(SIZE screen, Uint32 wakeEvent)
    : screen_(screen), wakeEvent_(wakeEvent), wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SdlBackend::~SdlBackend() {
    mirror_.Clear();
    for (auto& [id, cursor] : cursors_) SDL_FreeCursor(cursor);
    SDL_Quit();
    if (wakeFd_ >= 0) close(wakeFd_);
}

void SdlBackend::WaitForEvents(int timeoutMs) {
    SDL_Event event;
    int got = SDL_PollEvent(&event);
    if (!got && timeoutMs != 0) {
        if (SleepOnDisplay(timeoutMs)) got = SDL_PollEvent(&event);
        else if (timeoutMs < 0) got = SDL_WaitEvent(&event);
        else got = SDL_WaitEventTimeout(&event, timeoutMs);
    }
    while (got) {
        HandleEvent(event);
        // A click can move the focus, and the focus decides where the keys
        // behind it go: the loop dispatches the click before the next event
        // is read (they stay in SDL's queue until then).
        if (event.type == SDL_MOUSEBUTTONDOWN) return;
        // What SDL has taken in already; the loop comes back for more.
        got = SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

bool SdlBackend::SleepOnDisplay(int timeoutMs) {
    if (wakeFd_ < 0) return false;
    if (displayFd_ < 0 && IsDriver("x11")) displayFd_ = X11ConnectionFd(mirror_.AnyNative());
    if (displayFd_ < 0) return false;
    // SDL_PollEvent has just read everything the display had sent, so
    // what comes next makes the connection readable.
    pollfd watched[2] = {{displayFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    poll(watched, 2, timeoutMs < 0 ? -1 : timeoutMs);
    uint64_t wakes = 0;
    if (read(wakeFd_, &wakes, sizeof wakes) < 0) wakes = 0;  // nothing to clear
    return true;
}

void SdlBackend::Wake() {
    // One wake-up event in SDL's queue is enough: whoever woke us posted
    // before calling, and the loop looks at its queue once we return.
    if (wakePending_.exchange(true)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    if (SDL_PushEvent(&event) <= 0) {
        wakePending_.store(false);
        return;
    }
    const uint64_t one = 1;
    if (wakeFd_ >= 0 && write(wakeFd_, &one, sizeof one) < 0) {
        // Full only after 2^64 - 2 wake-ups nobody read: the loop is awake.
    }
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    if (event.type == wakeEvent_) {
        wakePending_.store(false);
        return;
    }
    switch (event.type) {
    case SDL_QUIT: QuitRequested(); return;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: DeliverSdlInput(event, POINT{}); return;
    default: break;
    }
    if (const HWND hwnd = mirror_.WindowOf(WindowIdOf(event))) {
        const RECT client = ClientAreaOnScreen(hwnd);
        DeliverSdlInput(event, POINT{client.left, client.top}, mirror_.Scale());
    }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
    const HWND hwnd = mirror_.WindowOf(event.windowID);
    if (!hwnd) return;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        // A window under a modal box takes no orders until the box is gone.
        if (IsWindowEnabled(hwnd)) PostMessageA(hwnd, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (!GetCapture()) InputMouseMove(kNowhere);
        break;
    default: mirror_.NativeChanged(hwnd, event); break;
    }
}

void SdlBackend::QuitRequested() {
    HWND target = ApplicationMainWindow();
    if (!IsWindow(target)) {
        // No main window named: the topmost visible window of ours that no
        // other window owns (boxes and tooltips are owned).
        const std::vector<HWND> tops = GetChildWindows(0);
        auto it = std::find_if(tops.begin(), tops.end(),
                               [](HWND h) { return IsWindowVisible(h) && GetWindow(h, GW_OWNER) == 0; });
        target = it == tops.end() ? 0 : *it;
    }
    if (target) PostMessageA(target, WM_CLOSE, 0, 0);
}

// The desktop's clipboard holds UTF-8 with bare line feeds; ours holds
// Windows-1251 with CR LF, as Windows programs expect.
void SdlBackend::SetClipboardText(std::string_view text) {
    std::string utf8;
    for (const char c : cp1251::ToUtf8(text))
        if (c != '\r') utf8 += c;
    SDL_SetClipboardText(utf8.c_str());
}

std::string SdlBackend::ClipboardText() const {
    if (!SDL_HasClipboardText()) return {};
    char* utf8 = SDL_GetClipboardText();
    std::string text;
    for (const char c : cp1251::FromUtf8(utf8 ? utf8 : "")) {
        if (c == '\n' && (text.empty() || text.back() != '\r')) text += '\r';
        text += c;
    }
    SDL_free(utf8);
    return text;
}

void SdlBackend::CursorChanged(HCURSOR cursor) {
    if (cursor == 0) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor*& native = cursors_[cursor];
    if (!native) native = SDL_CreateSystemCursor(SystemCursorOf(cursor));
    if (native) SDL_SetCursor(native);
    SDL_ShowCursor(SDL_ENABLE);
}

}  // namespace platform
