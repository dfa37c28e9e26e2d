#include "platform/backend/SdlWindowMirror.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/SdlX11.h"
#include "platform/os/Cp1251.h"
#include "platform/window/Compositor.h"
#include "platform/window/Focus.h"
#include "platform/window/Geometry.h"
#include "platform/window/Icons.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/Visibility.h"
#include "platform/window/WindowData.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"

namespace platform {

namespace {

// How a window of these styles shows on the desktop: framed by the window
// manager when it has a caption, bare otherwise; tool windows without a
// caption (tooltips) are the desktop's tooltips.
Uint32 NativeFlags(uint32_t style, uint32_t exStyle) {
    // Drawn into a buffer at the output's scale where the desktop has one.
    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    const bool framed = (style & WS_CAPTION) == WS_CAPTION;
    if (!framed) flags |= SDL_WINDOW_BORDERLESS;
    if (style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if (exStyle & WS_EX_TOPMOST) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (exStyle & WS_EX_TOOLWINDOW) flags |= framed ? SDL_WINDOW_UTILITY : SDL_WINDOW_TOOLTIP;
    return flags;
}

std::string TitleOf(HWND hwnd) { return cp1251::ToUtf8(GetWindowTextString(hwnd)); }

// The opacity of a layered window, 255 for any other.
uint8_t OpacityOf(HWND hwnd) {
    if (!(GetWindowLongPtrA(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED)) return 255;
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags) || !(flags & LWA_ALPHA)) return 255;
    return alpha;
}

// True when the composed screen shows the whole client area of an opaque
// window: it lies on the screen and no window of ours above covers it.
bool ScreenShowsClient(HWND hwnd, const RECT& client, const Bitmap& screen) {
    if (Intersect(client, screen.Bounds()) != client) return false;
    for (HWND above : GetChildWindows(0)) {  // top of the Z order first
        if (above == hwnd) return true;
        RECT r{};
        if (IsWindowVisible(above) && !IsIconic(above) && GetWindowRect(above, &r) &&
            !IsRectEmpty(Intersect(r, client)))
            return false;
    }
    return true;
}

// The icon a window shows on the desktop: its own, else the nearest
// owner's (a box owned by the main window shows the program's icon), else
// the program's (a box without an owner).
HICON DesktopIconOf(HWND hwnd) {
    for (HWND w = hwnd; w != 0; w = GetWindow(w, GW_OWNER)) {
        if (const auto big = HICON(SendMessageA(w, WM_GETICON, ICON_BIG, 0))) return big;
        if (const auto small = HICON(SendMessageA(w, WM_GETICON, ICON_SMALL, 0))) return small;
    }
    return ApplicationIcon();
}

// Hands the icon to the window: every size it has where the desktop takes
// several (X11), else the 32-pixel picture; the pixels are copied.
void SetNativeIcon(SDL_Window* window, HICON icon) {
    if (SetX11Icon(window, IconPictures(icon))) return;
    const Bitmap* picture = IconPicture(icon, 32);
    if (!picture || picture->Empty()) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture->Bits()), picture->Width(), picture->Height(),
                                           32, picture->Width() * 4, SDL_PIXELFORMAT_RGB888);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Rounds down, also below zero (an SDL coordinate left of the window).
int32_t DivideDown(int32_t value, int32_t by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

}  // namespace

bool CopyToSurface(const Bitmap& source, POINT sourceOrigin, RECT part, const RECT& client, int factor,
                   SDL_Surface* surface) {
    factor = std::max(factor, 1);
    // The source may not reach everywhere, and the surface may still have
    // the size from before a resize.
    part = Intersect(part, Offset(source.Bounds(), sourceOrigin.x, sourceOrigin.y));
    part = Intersect(
        part, RECT{client.left, client.top, client.left + surface->w / factor, client.top + surface->h / factor});
    if (IsRectEmpty(part)) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    const uint32_t* from = source.Row(part.top - sourceOrigin.y) + (part.left - sourceOrigin.x);
    auto* to = static_cast<uint8_t*>(surface->pixels) + (part.top - client.top) * factor * surface->pitch +
               (part.left - client.left) * factor * surface->format->BytesPerPixel;
    if (factor == 1) {
        SDL_ConvertPixels(Width(part), Height(part), SDL_PIXELFORMAT_RGB888, from, source.Width() * 4,
                          surface->format->format, to, surface->pitch);
    } else {
        // Each source row enlarged once, then written `factor` times.
        static std::vector<uint32_t> line;
        line.resize(std::size_t(Width(part)) * std::size_t(factor));
        for (int32_t y = 0; y < Height(part); ++y, from += source.Width()) {
            for (int32_t x = 0; x < Width(part); ++x)
                std::fill_n(line.begin() + std::ptrdiff_t(x) * factor, factor, from[x]);
            for (int r = 0; r < factor; ++r, to += surface->pitch)
                SDL_ConvertPixels(int(line.size()), 1, SDL_PIXELFORMAT_RGB888, line.data(), int(line.size()) * 4,
                                  surface->format->format, to, surface->pitch);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

POINT NativeClientOrigin(HWND hwnd, SDL_Window* window, int scale) {
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    const RECT frame = NativeFrameExtents(window);
    return POINT{outer.left * scale + frame.left, outer.top * scale + frame.top};
}

RECT ClientAreaOnScreen(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT origin{};
    ClientToScreen(hwnd, &origin);
    return Offset(client, origin.x, origin.y);
}

void SdlWindowMirror::Follow(HWND hwnd, TopLevelChange change) {
    switch (change) {
    case TopLevelChange::Created: break;  // mirrored once it shows
    case TopLevelChange::Shown: Show(hwnd); break;
    case TopLevelChange::Hidden:
        if (SDL_Window* w = NativeOf(hwnd)) SDL_HideWindow(w);
        break;
    case TopLevelChange::Moved: Sync(hwnd); break;
    case TopLevelChange::TextChanged: Retitle(hwnd); break;
    case TopLevelChange::Activated: Raise(hwnd); break;
    case TopLevelChange::Destroyed: Destroy(hwnd); break;
    }
}

void SdlWindowMirror::MirrorExisting() {
    for (HWND top : Ws().TopLevels())
        if (IsWindowVisible(top)) Show(top);
}

void SdlWindowMirror::Clear() {
    rendered_.clear();
    for (auto& [hwnd, window] : windows_) SDL_DestroyWindow(window);
    windows_.clear();
    icons_.clear();
}

void SdlWindowMirror::Create(HWND hwnd) {
    const RECT client = ClientAreaOnScreen(hwnd);
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    const auto style = uint32_t(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const auto exStyle = uint32_t(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    // Asked for at the window's own corner: the window manager puts the
    // corner of its frame there.
    const int s = scale_;
    SDL_Window* window =
        SDL_CreateWindow(TitleOf(hwnd).c_str(), outer.left * s, outer.top * s, std::max(Width(client), 1) * s,
                         std::max(Height(client), 1) * s, NativeFlags(style, exStyle));
    if (!window) return;  // the window stays without a desktop window
    windows_[hwnd] = window;
    if (throughRenderer_) {
        auto rendered = std::make_unique<SdlRenderedWindow>(window);
        if (rendered->Usable()) rendered_[hwnd] = std::move(rendered);
    }
    if ((style & WS_CAPTION) == WS_CAPTION) {
        // The frame's buttons are the ones the caption of ours would show; a
        // window with neither box, not a tool window, is a dialog (a
        // message box) to the desktop.
        const bool menu = (style & WS_SYSMENU) != 0;
        const bool minimize = menu && (style & WS_MINIMIZEBOX);
        const bool maximize = menu && (style & WS_MAXIMIZEBOX);
        const bool dialog = !minimize && !maximize && !(exStyle & WS_EX_TOOLWINDOW);
        SetX11FrameFunctions(window, FrameFunctions{(style & WS_THICKFRAME) != 0, minimize, maximize, dialog});
    }
    // A box owned by another window stays above it on the desktop too.
    if (SDL_Window* owner = NativeOf(GetWindow(hwnd, GW_OWNER))) SDL_SetWindowModalFor(window, owner);
}

void SdlWindowMirror::Show(HWND hwnd) {
    if (!NativeOf(hwnd)) Create(hwnd);
    SDL_Window* window = NativeOf(hwnd);
    if (!window) return;
    UpdateIcon(hwnd);
    Sync(hwnd);
    SDL_ShowWindow(window);
}

void SdlWindowMirror::Sync(HWND hwnd) {
    SDL_Window* window = NativeOf(hwnd);
    if (!window) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (IsIconic(hwnd)) {
        if (!(flags & SDL_WINDOW_MINIMIZED)) SDL_MinimizeWindow(window);
        return;
    }
    if (flags & SDL_WINDOW_MINIMIZED || ((flags & SDL_WINDOW_MAXIMIZED) && !IsZoomed(hwnd))) SDL_RestoreWindow(window);
    if (IsZoomed(hwnd)) {
        // The window manager decides the maximised size and tells us.
        if (!(flags & SDL_WINDOW_MAXIMIZED)) SDL_MaximizeWindow(window);
        return;
    }
    const RECT client = ClientAreaOnScreen(hwnd);
    const int wanted = std::max(Width(client), 1) * scale_, wantedHeight = std::max(Height(client), 1) * scale_;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != wanted || height != wantedHeight) SDL_SetWindowSize(window, wanted, wantedHeight);
    // SDL places the client area; the frame the window manager reports goes
    // around it, its corner at our window's corner.
    const POINT at = NativeClientOrigin(hwnd, window, scale_);
    SDL_GetWindowPosition(window, &x, &y);
    if (x != at.x || y != at.y) SDL_SetWindowPosition(window, at.x, at.y);
}

void SdlWindowMirror::Retitle(HWND hwnd) {
    if (SDL_Window* window = NativeOf(hwnd)) SDL_SetWindowTitle(window, TitleOf(hwnd).c_str());
}

void SdlWindowMirror::Raise(HWND hwnd) {
    SDL_Window* window = NativeOf(hwnd);
    if (window && SDL_GetKeyboardFocus() != window && IsWindowVisible(hwnd)) SDL_RaiseWindow(window);
}

// The icon can change while the window is hidden; showing it picks up
// the current one.
void SdlWindowMirror::UpdateIcon(HWND hwnd) {
    SDL_Window* window = NativeOf(hwnd);
    const HICON icon = DesktopIconOf(hwnd);
    if (!window || icon == 0) return;
    auto [it, added] = icons_.try_emplace(hwnd, icon);
    if (!added && it->second == icon) return;
    it->second = icon;
    SetNativeIcon(window, icon);
}

void SdlWindowMirror::Destroy(HWND hwnd) {
    icons_.erase(hwnd);
    rendered_.erase(hwnd);
    auto it = windows_.find(hwnd);
    if (it == windows_.end()) return;
    SDL_DestroyWindow(it->second);
    windows_.erase(it);
}

void SdlWindowMirror::Present(const Bitmap& screen, const RECT& area) {
    for (auto& [hwnd, window] : windows_) {
        if (!IsWindowVisible(hwnd) || IsIconic(hwnd)) continue;
        const RECT client = ClientAreaOnScreen(hwnd);
        const RECT part = Intersect(client, area);
        if (!IsRectEmpty(part)) PresentPart(hwnd, window, screen, part);
    }
}

// From the composed screen where it shows the window as it is; otherwise
// (covered by another window of ours, off the screen, or translucent, which
// the desktop blends) from the window painted alone.
void SdlWindowMirror::PresentPart(HWND hwnd, SDL_Window* window, const Bitmap& screen, RECT part) {
    SdlRenderedWindow* rendered = RenderedOf(hwnd);
    bool fresh = false;
    SDL_Surface* surface = rendered ? rendered->Canvas(&fresh) : SDL_GetWindowSurface(window);
    if (!surface) return;
    const RECT client = ClientAreaOnScreen(hwnd);
    if (fresh) part = client;  // a new canvas is filled whole
    const uint8_t opacity = OpacityOf(hwnd);
    float current = 1.0f;
    if (SDL_GetWindowOpacity(window, &current) == 0 && current != opacity / 255.0f)
        SDL_SetWindowOpacity(window, opacity / 255.0f);
    // Device pixels per SDL window coordinate: more than 1 where the
    // desktop takes a buffer at its output's scale.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const int factor = scale_ * std::max(1, surface->w / std::max(1, windowWidth));
    bool copied = false;
    if (opacity == 255 && ScreenShowsClient(hwnd, client, screen)) {
        copied = CopyToSurface(screen, POINT{}, part, client, factor, surface);
    } else if (Ws().Screen().RenderTopLevel(hwnd, alone_)) {
        RECT outer{};
        GetWindowRect(hwnd, &outer);
        copied = CopyToSurface(alone_, POINT{outer.left, outer.top}, part, client, factor, surface);
    }
    if (!copied) return;
    const SDL_Rect changed{(part.left - client.left) * factor, (part.top - client.top) * factor, Width(part) * factor,
                           Height(part) * factor};
    if (rendered) rendered->Show(changed);
    else SDL_UpdateWindowSurfaceRects(window, &changed, 1);
}

void SdlWindowMirror::PresentWindow(HWND hwnd, const Bitmap& screen) {
    if (!NativeOf(hwnd)) return;
    const RECT client = ClientAreaOnScreen(hwnd);
    Present(screen, client);
}

void SdlWindowMirror::NativeChanged(HWND hwnd, const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MOVED: NativeMoved(hwnd, event.data1, event.data2); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: NativeResized(hwnd, event.data1, event.data2); break;
    case SDL_WINDOWEVENT_EXPOSED: PresentWindow(hwnd, Ws().Screen().ScreenBitmap()); break;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (!IsIconic(hwnd)) SendMessageA(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        if (!IsZoomed(hwnd)) SendMessageA(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        if (IsIconic(hwnd) || IsZoomed(hwnd)) SendMessageA(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (GetActiveWindow() != hwnd && IsWindowEnabled(hwnd)) SetActiveWindow(hwnd);
        break;
    default: break;
    }
}

void SdlWindowMirror::NativeMoved(HWND hwnd, int32_t x, int32_t y) {
    if (IsIconic(hwnd)) return;  // where a minimised window "is" means nothing
    const POINT at = NativeClientOrigin(hwnd, NativeOf(hwnd), scale_);
    if (at.x == x && at.y == y) return;
    RECT window{};
    GetWindowRect(hwnd, &window);
    SetWindowPos(hwnd, 0, window.left + DivideDown(x - at.x, scale_), window.top + DivideDown(y - at.y, scale_), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SdlWindowMirror::NativeResized(HWND hwnd, int32_t width, int32_t height) {
    if (IsIconic(hwnd)) return;
    width = std::max(width / scale_, 1);
    height = std::max(height / scale_, 1);
    const RECT client = ClientAreaOnScreen(hwnd);
    if (Width(client) == width && Height(client) == height) return;
    RECT window{};
    GetWindowRect(hwnd, &window);
    SetWindowPos(hwnd, 0, 0, 0, width + Width(window) - Width(client), height + Height(window) - Height(client),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND SdlWindowMirror::WindowOf(uint32_t sdlWindowId) const {
    for (const auto& [hwnd, window] : windows_)
        if (SDL_GetWindowID(window) == sdlWindowId) return hwnd;
    return 0;
}

SdlRenderedWindow* SdlWindowMirror::RenderedOf(HWND hwnd) const {
    auto it = rendered_.find(hwnd);
    return it == rendered_.end() ? nullptr : it->second.get();
}

SDL_Window* SdlWindowMirror::NativeOf(HWND hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second;
}

}  // namespace platform
