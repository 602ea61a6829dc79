#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

SDL_BlendMode sdlBlend(BlendMode blend)
{
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// SDL2 leaves its command batching off whenever a driver is picked by the program.
void enableBatching()
{
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

// The OpenGL driver's name of an OpenGL renderer; empty for other renderers.
std::string glDriverName(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool SdlRenderer::isCpuRasteriser(const std::string& glDriver)
{
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"}) {
        if (glDriver.find(rasteriser) != std::string::npos) return true;
    }
    return false;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync, Kind kind)
{
    enableBatching();
    SDL_Renderer* renderer = nullptr;
    std::string driver;
    if (kind != Kind::Software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        if (renderer) driver = glDriverName(renderer);
        if (renderer && kind == Kind::Automatic && isCpuRasteriser(driver)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (!renderer) {
        // The window surface is drawn into and copied to the screen as it is.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        log("render: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    auto made = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer));
    made->m_glDriver = driver;
    return made;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForSurface(SDL_Surface* surface)
{
    enableBatching();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("render: cannot create a software renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer)
{
    batchInto(&m_batch);
    SDL_RendererInfo info;
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer()
{
    SDL_FreeSurface(m_readFrame);
    Texture2D::forgetRenderer(m_renderer);
    SDL_DestroyRenderer(m_renderer);
}

void SdlRenderer::beginFrame(Color4B clearColor)
{
    m_batch.clear();
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::drawQuad(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4])
{
    m_batch.add(texture, blend, quad);
}

void SdlRenderer::endFrame()
{
    // Design to frame is affine; read its coefficients once, then scale the frame to the output
    // (the two differ on high-density displays and for screenshots of another size).
    const ViewGeometry& view = Director::instance().getViewGeometry();
    Vec2 origin = view.designToFrame({0, 0});
    Vec2 unit = view.designToFrame({1, 1});
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(m_renderer, &outputWidth, &outputHeight);
    float toOutputX = view.frameSize.width > 0 ? outputWidth / view.frameSize.width : 1.0f;
    float toOutputY = view.frameSize.height > 0 ? outputHeight / view.frameSize.height : 1.0f;
    float scaleX = (unit.x - origin.x) * toOutputX, offsetX = origin.x * toOutputX;
    float scaleY = (unit.y - origin.y) * toOutputY, offsetY = origin.y * toOutputY;

    std::span<const Vertex> vertices = m_batch.vertices();
    m_pixels.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& in = vertices[i];
        m_pixels[i] = SDL_Vertex{{in.position.x * scaleX + offsetX, in.position.y * scaleY + offsetY},
                                 {in.color.r, in.color.g, in.color.b, in.color.a},
                                 {in.u, in.v}};
    }
    snapUprightPictures();
    if (m_software) keepOffRectanglePath();
    for (const QuadRun& run : m_batch.runs()) submit(run);
    if (m_readNext) readFrame();
    SDL_RenderPresent(m_renderer);
    m_lastStats = m_batch.stats();
}

void SdlRenderer::snapUprightPictures()
{
    // A picture drawn texel for pixel at half a pixel (text of odd height centred on a whole
    // point) puts pixel centres on the borders between texels; a GPU's two triangles may then
    // sample either side, and a one-pixel stroke vanishes on one side of the diagonal. Upright
    // pictures keep their corners on whole pixels; turned ones are left as they are.
    for (const QuadRun& run : m_batch.runs()) {
        if (!run.texture) continue;
        for (std::size_t quad = run.firstQuad; quad < run.firstQuad + run.quadCount; ++quad) {
            SDL_Vertex* corner = m_pixels.data() + quad * 4;
            bool upright = corner[0].position.y == corner[1].position.y &&
                           corner[2].position.y == corner[3].position.y &&
                           corner[0].position.x == corner[2].position.x && corner[1].position.x == corner[3].position.x;
            if (!upright) continue;
            for (int i = 0; i < 4; ++i) {
                corner[i].position.x = std::round(corner[i].position.x);
                corner[i].position.y = std::round(corner[i].position.y);
            }
        }
    }
}

void SdlRenderer::readFrame()
{
    m_readNext = false;
    SDL_FreeSurface(m_readFrame);
    m_readFrame = nullptr;
    SDL_Rect viewport;
    SDL_RenderGetViewport(m_renderer, &viewport);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    // The viewport is in scaled units; the picture is read in output pixels.
    int width = static_cast<int>(std::lround(viewport.w * scaleX));
    int height = static_cast<int>(std::lround(viewport.h * scaleY));
    SDL_Surface* picture = width > 0 && height > 0
                               ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)
                               : nullptr;
    if (picture && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch) != 0) {
        log("render: cannot read the frame: %s", SDL_GetError());
        SDL_FreeSurface(picture);
        picture = nullptr;
    }
    m_readFrame = picture;
}

SDL_Surface* SdlRenderer::takeReadFrame()
{
    SDL_Surface* picture = m_readFrame;
    m_readFrame = nullptr;
    return picture;
}

void SdlRenderer::keepOffRectanglePath()
{
    // SDL 2's software renderer turns an upright rectangle into a blit or a fill, and there it
    // mirrors texture coordinates turned by 90 degrees along the diagonal and blends untextured
    // additive quads as alpha. Moving one corner by a hundredth of a pixel keeps those quads on
    // its triangle path, which draws them right. A quad is turned when u changes along its left
    // edge.
    std::span<const Vertex> vertices = m_batch.vertices();
    for (const QuadRun& run : m_batch.runs()) {
        bool flatAdditive = !run.texture && run.blend == BlendMode::Additive;
        for (std::size_t quad = run.firstQuad; quad < run.firstQuad + run.quadCount; ++quad) {
            std::size_t i = quad * 4;
            if (flatAdditive || vertices[i].u != vertices[i + 2].u) m_pixels[i + 1].position.y += 0.01f;
        }
    }
}

void SdlRenderer::submit(const QuadRun& run)
{
    std::size_t needed = run.quadCount * 6;
    while (m_indices.size() < needed) {
        int base = static_cast<int>(m_indices.size() / 6 * 4);
        // Corners come bottom-left, bottom-right, top-left, top-right.
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    SDL_Texture* texture = nullptr;
    if (run.texture) {
        texture = run.texture->sdlTexture(m_renderer);
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, sdlBlend(run.blend));
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, sdlBlend(run.blend));
    }
    SDL_RenderGeometry(m_renderer, texture, m_pixels.data() + run.firstQuad * 4, static_cast<int>(run.quadCount * 4),
                       m_indices.data(), static_cast<int>(needed));
    if (m_observer) m_observer(run.texture, run.blend, {m_pixels.data() + run.firstQuad * 4, run.quadCount * 4});
}

}  // namespace engine
