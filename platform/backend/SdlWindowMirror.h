#pragma once
// The SDL windows that stand for our top-level windows. Each visible
// top-level window of ours is shown as an SDL window whose size is its
// client area (the desktop's window manager draws the frame and caption).
// The desktop's frame has its corner where our window rectangle has its
// corner, so a window stands where its position says: the SDL window is
// asked for at that corner (the window manager puts the frame's corner
// there), and afterwards its client area is kept inside the frame the
// window manager reports (_NET_FRAME_EXTENTS; none reported is no frame).
// The client area's size is ours; the frame's own size is the window
// manager's. A framed window gets the frame buttons its style asks for
// (minimise and maximise boxes, sizing frame). Changes go
// both ways: our window moving, resizing, changing its caption, showing,
// hiding, minimising or being activated is done to its SDL window, and the
// window manager moving, resizing, minimising or maximising the SDL window
// is done to ours (the system commands a Windows frame would send). Each
// side only acts when the other differs, so the two never echo forever.
//
// Each SDL window carries its window's icon (WM_SETICON, or its owner's
// when it has none), at every size the icon has, which the desktop shows
// in the taskbar, the window switcher and the frame.
//
// Presenting copies the composed screen's pixels of a window's client area
// into its SDL window surface (or, where the driver's surfaces are not
// device pixels, into the canvas of the window's renderer). Where the composed screen does not show the
// window as the desktop should (another window of ours lies over it, it
// reaches beyond the screen, or it is translucent, which the desktop
// blends with SDL_SetWindowOpacity) the window is painted alone instead
// (Compositor::RenderTopLevel). The surface is looked up on every present,
// so a window that was resized gets a surface of its new size.
//
// On a high-density screen every SDL window coordinate and size is ours
// times the program's scale (DisplayScale.h): the window manager is asked
// for the enlarged size and position, and each device pixel of the window
// surface is found from ours by whole-factor enlargement, nearest
// neighbour. Where the desktop draws the window into a buffer at its own
// output scale (Wayland), the renderer's output is larger than the
// window's coordinates say, and the picture is enlarged by that much more.
//
// FIXME: the compositor clips a window painted alone to the screen too, so
// the part of a window beyond the screen's edge stays unpainted.

#include <SDL.h>

#include <map>
#include <memory>

#include "platform/backend/SdlRenderedWindow.h"
#include "platform/gdi/Bitmap.h"
#include "platform/window/Backend.h"
#include "platform/window/WindowTypes.h"

namespace platform {

class SdlWindowMirror {
public:
    SdlWindowMirror() = default;
    ~SdlWindowMirror() { Clear(); }
    SdlWindowMirror(const SdlWindowMirror&) = delete;
    SdlWindowMirror& operator=(const SdlWindowMirror&) = delete;

    // Our units to SDL window coordinates: 1, 2 or 3. Set before the
    // first window is mirrored.
    void SetScale(int scale) { scale_ = scale; }
    int Scale() const { return scale_; }
    // Presents through a renderer of each window (SdlRenderedWindow)
    // instead of its window surface: for drivers whose surfaces are not
    // device pixels. Set before the first window is mirrored.
    void PresentThroughRenderer(bool on) { throughRenderer_ = on; }

    // Our side: a top-level window changed.
    void Follow(HWND hwnd, TopLevelChange change);
    // Mirrors the visible top-level windows that exist already.
    void MirrorExisting();
    // Destroys every SDL window.
    void Clear();

    // Copies `area` (screen coordinates) of the composed screen into the
    // SDL windows it falls in.
    void Present(const Bitmap& screen, const RECT& area);
    // Copies a window's whole client area (its SDL window was exposed).
    void PresentWindow(HWND hwnd, const Bitmap& screen);

    // The desktop's side: the window manager did something to an SDL window.
    void NativeChanged(HWND hwnd, const SDL_WindowEvent& event);

    // Our window behind an SDL window id, 0 for none.
    HWND WindowOf(uint32_t sdlWindowId) const;
    // The SDL window of ours, null while it has none.
    SDL_Window* NativeOf(HWND hwnd) const;
    // One of the SDL windows, null while there is none.
    SDL_Window* AnyNative() const { return windows_.empty() ? nullptr : windows_.begin()->second; }

private:
    void Create(HWND hwnd);
    void Show(HWND hwnd);
    void Sync(HWND hwnd);
    void Retitle(HWND hwnd);
    void Raise(HWND hwnd);
    void UpdateIcon(HWND hwnd);
    void Destroy(HWND hwnd);
    void NativeMoved(HWND hwnd, int32_t x, int32_t y);
    void NativeResized(HWND hwnd, int32_t width, int32_t height);
    void PresentPart(HWND hwnd, SDL_Window* window, const Bitmap& screen, RECT part);
    SdlRenderedWindow* RenderedOf(HWND hwnd) const;

    int scale_ = 1;
    bool throughRenderer_ = false;
    std::map<HWND, SDL_Window*> windows_;
    std::map<HWND, std::unique_ptr<SdlRenderedWindow>> rendered_;
    std::map<HWND, HICON> icons_;  // the icon each SDL window was given
    Bitmap alone_;                 // a window painted by itself, kept to save allocations
};

// The client area of a window in screen coordinates.
RECT ClientAreaOnScreen(HWND hwnd);
// Where the SDL window's client area belongs for our window's position, in
// SDL window coordinates: our window's corner, enlarged by `scale`, plus
// the desktop frame's left and top extents.
POINT NativeClientOrigin(HWND hwnd, SDL_Window* window, int scale);

// Copies the pixels of `part` (screen coordinates, inside the client area
// at `client`) from `source`, whose (0, 0) lies at `sourceOrigin` on the
// screen, into a surface that shows the client area enlarged `factor`
// times, each pixel as a factor x factor block; true when something was
// copied.
bool CopyToSurface(const Bitmap& source, POINT sourceOrigin, RECT part, const RECT& client, int factor,
                   SDL_Surface* surface);

}  // namespace platform
