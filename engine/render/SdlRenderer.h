#pragma once
// The SDL backend: each frame's quads go out as one SDL_RenderGeometry call per run of quads that
// share texture and blend mode, mapped from design coordinates to the renderer's output pixels
// through the director's view geometry.
#include <memory>
#include <vector>

#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class SdlRenderer : public Renderer {
public:
    // For a window: an accelerated driver when one works, else SDL's software renderer. Null after
    // one log line when neither can be created. `vsync` asks the driver to wait for the display.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync);
    // Software rendering into `surface`, which must outlive the renderer (screenshots).
    static std::unique_ptr<SdlRenderer> createForSurface(SDL_Surface* surface);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return m_renderer; }

    void beginFrame(Color4B clearColor) override;
    void drawQuad(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4]) override;
    // Submits the runs and presents the frame.
    void endFrame() override;
    FrameStats lastFrameStats() const override { return m_lastStats; }

private:
    explicit SdlRenderer(SDL_Renderer* renderer);
    void snapUprightPictures();
    void keepOffRectanglePath();
    void submit(const QuadRun& run);

    SDL_Renderer* m_renderer;
    bool m_software = false;
    QuadBatch m_batch;
    std::vector<SDL_Vertex> m_pixels;  // the batch's vertices in output pixels
    std::vector<int> m_indices;        // two triangles per quad, shared by every run
    FrameStats m_lastStats;
};

}  // namespace engine
