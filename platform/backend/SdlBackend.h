#pragma once
// platform/backend — displays for the window system's screen: the SDL
// desktop and the in-memory one tests drive.
//
// The `sdl` display backend: our windows on a real desktop through SDL2.
//
// Every visible top-level window of ours is an SDL window of its client
// area's size (SdlWindowMirror); presenting copies the composed screen into
// the SDL window surfaces. Mouse, wheel, keys and typed text become the
// window system's input (SdlInput); the window manager's close button
// becomes WM_CLOSE (lParam 0) posted to that window, and a request to end
// the program (SDL_QUIT: a signal, the session ending) WM_CLOSE posted to
// the application's main window (else the topmost visible window of ours
// without an owner). The clipboard is the desktop's. Between events the
// GUI thread sleeps: on X11, once a window exists, in poll on the display
// connection and a wake-up descriptor of ours, so that waking it from
// another thread is one write and not a round trip through the X server
// (SDL's own wait is woken by an event sent through the server); on any
// other driver in SDL_WaitEventTimeout. Wake, from any thread, pushes an
// SDL user event and writes the wake-up descriptor.
//
// The locale is taken from the environment before SDL starts, so window
// titles in Cyrillic reach the desktop intact. The window surfaces are
// what every SDL video driver offers: on X11 plain memory
// (SDL_HINT_FRAMEBUFFER_ACCELERATION "0"), which shows the first frame
// soonest; on Wayland, which has no such surfaces, SDL's texture behind
// them, and the title bar is the compositor's where it draws one, else
// libdecor's. The windows are ordinary desktop windows: compositors are
// not asked to leave them uncomposited. On a high-density screen the
// picture is enlarged by the program's whole scale (DisplayScale.h) and
// mouse positions are mapped back.
//
// The driver is SDL's choice, in SDL's order (X11 first where both an X
// and a Wayland display are reachable; SDL_VIDEODRIVER=wayland asks for
// Wayland), except that the Wayland driver is left out where it cannot
// connect (no runtime folder, no socket), so that a machine without a
// display gets our one message about it and no line of the Wayland
// library's; tests set SDL_VIDEODRIVER=dummy, which is used as it is.

#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/backend/SdlWindowMirror.h"
#include "platform/os/Result.h"
#include "platform/window/Backend.h"

namespace platform {

class SdlBackend final : public Backend {
public:
    // Starts SDL's video; fails with the reason when there is no display to
    // show on. `appId`, when given, names every window to the desktop (its
    // WM_CLASS on X11, its app_id on Wayland), by which the desktop finds the
    // program's entry and icon; else SDL names them after the executable.
    static Result<std::unique_ptr<SdlBackend>> Create(std::string_view appId = {});
    ~SdlBackend() override;

    SIZE ScreenSize() const override { return screen_; }
    void WaitForEvents(int timeoutMs) override;
    void Wake() override;
    void Present(const Bitmap& screen, const RECT& area) override { mirror_.Present(screen, area); }
    void TopLevelChanged(HWND hwnd, TopLevelChange change) override { mirror_.Follow(hwnd, change); }
    void CursorChanged(HCURSOR cursor) override;
    // The desktop's clipboard (UTF-8 there, Windows-1251 here).
    void SetClipboardText(std::string_view text) override;
    std::string ClipboardText() const override;
    bool Attended() const override { return true; }

    // Device pixels per pixel of ours: 1, 2 or 3.
    int Scale() const { return mirror_.Scale(); }

    // The SDL window showing one of our windows, null while none does.
    SDL_Window* NativeWindow(HWND hwnd) const { return mirror_.NativeOf(hwnd); }

private:
    SdlBackend(SIZE screen, Uint32 wakeEvent);
    void HandleEvent(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void QuitRequested();
    // Sleeps until the X display sends something, Wake is called or the
    // time is up; false (without sleeping) where there is no X display
    // connection to watch.
    bool SleepOnDisplay(int timeoutMs);

    SIZE screen_;
    Uint32 wakeEvent_;
    std::atomic<bool> wakePending_{false};
    int wakeFd_ = -1;     // an eventfd; -1 where none could be made
    int displayFd_ = -1;  // the X display connection, once a window shows it
    SdlWindowMirror mirror_;
    std::map<HCURSOR, SDL_Cursor*> cursors_;
};

}  // namespace platform
