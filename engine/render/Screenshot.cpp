/*
 * Renders the director's scene a second time into a memory surface and saves that as a PNG. The
 * director is pointed at a temporary software renderer for one drawScene call, then given its own
 * back.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

bool captureScreenshot(const std::string& pngPath)
{
    Director& director = Director::instance();
    Size frame = director.getViewGeometry().frameSize;
    // Rounded, not cut: a frame 799.6 wide gives 800 pixels. The range test uses the rounded
    // values, so a width of 0.4 counts as 0 and is refused.
    int width = static_cast<int>(std::lround(frame.width));
    int height = static_cast<int>(std::lround(frame.height));
    if (width <= 0 || height <= 0 || width > Texture2D::kMaxDimension || height > Texture2D::kMaxDimension) {
        log("screenshot: cannot capture %s: frame size %dx%d out of range", pngPath.c_str(), width, height);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("screenshot: cannot capture %s: %s", pngPath.c_str(), SDL_GetError());
        return false;
    }
    bool drawn = false;
    // The renderer dies with this block, ahead of the surface it draws into. When none can be
    // made, createForSurface has already logged it, so nothing more is logged below.
    if (auto renderer = SdlRenderer::createForSurface(surface)) {
        Renderer* previous = director.getRenderer();
        director.setRenderer(renderer.get());
        director.drawScene();
        director.setRenderer(previous);
        drawn = true;
    }
    std::string error;
    bool written = drawn && PictureCodec::writePng(surface, pngPath, error);
    if (drawn && !written) log("screenshot: cannot write %s: %s", pngPath.c_str(), error.c_str());
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace engine
