#include "platform/backend/SdlRenderedWindow.h"

namespace platform {

// The texture is as large as the renderer's output and is shown at that
// size, so no pixel is filtered.
SdlRenderedWindow::SdlRenderedWindow(SDL_Window* window) : renderer_(SDL_CreateRenderer(window, -1, 0)) {}

SdlRenderedWindow::~SdlRenderedWindow() {
    Release();
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void SdlRenderedWindow::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (canvas_) SDL_FreeSurface(canvas_);
    texture_ = nullptr;
    canvas_ = nullptr;
}

SDL_Surface* SdlRenderedWindow::Canvas(bool* fresh) {
    *fresh = false;
    if (!renderer_) return nullptr;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return nullptr;
    if (canvas_ && canvas_->w == width && canvas_->h == height) return canvas_;
    Release();
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!canvas_ || !texture_) {
        Release();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    *fresh = true;
    return canvas_;
}

void SdlRenderedWindow::Show(const SDL_Rect& changed) {
    if (!renderer_ || !texture_ || !canvas_) return;
    const auto* first = static_cast<const uint8_t*>(canvas_->pixels) + changed.y * canvas_->pitch + changed.x * 4;
    SDL_UpdateTexture(texture_, &changed, first, canvas_->pitch);
    // What a renderer's back buffer holds after a present is undefined:
    // the whole picture is drawn every time.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace platform
