#pragma once
// Presenting through an SDL renderer, for video drivers whose window
// surfaces are not the window's own pixels (Wayland: SDL keeps a texture of
// the window's size in the compositor's units behind them, which the
// compositor then enlarges again on a high-density output). The picture is
// kept in a canvas of the renderer's output size, device pixels, and each
// present copies the changed rectangle into a streaming texture and shows
// the whole texture at its own size, unblended.

#include <SDL.h>

namespace platform {

class SdlRenderedWindow {
public:
    // Null renderer (and every call a no-op) when the driver cannot make one.
    explicit SdlRenderedWindow(SDL_Window* window);
    ~SdlRenderedWindow();
    SdlRenderedWindow(const SdlRenderedWindow&) = delete;
    SdlRenderedWindow& operator=(const SdlRenderedWindow&) = delete;

    bool Usable() const { return renderer_ != nullptr; }
    // The canvas at the renderer's current output size, made anew (black)
    // when that changed, which `fresh` then says; null when it cannot be
    // made.
    SDL_Surface* Canvas(bool* fresh);
    // Shows the canvas, `changed` (canvas pixels) updated first.
    void Show(const SDL_Rect& changed);

private:
    void Release();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* canvas_ = nullptr;
};

}  // namespace platform
