#pragma once
// The SDL backend: each frame's quads go out as one SDL_RenderGeometry call per run of quads that
// share texture and blend mode, mapped from design coordinates to the renderer's output pixels
// through the director's view geometry.
#include <functional>
#include <memory>
#include <span>
#include <string>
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
    enum class Kind {
        // GL, unless its driver rasterises in software (then Software: a GL rasteriser on the CPU
        // costs more time and memory than SDL's own).
        Automatic,
        Accelerated,
        // SDL's software renderer on the window surface, framebuffer acceleration off.
        Software,
    };
    // For a window: the kind asked for, falling back on SDL's software renderer. Null after one
    // log line when none can be created. `vsync` asks the driver to wait for the display.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync, Kind kind = Kind::Automatic);
    bool isSoftware() const { return m_software; }
    // The OpenGL driver's name when an OpenGL renderer was tried, even if it was then given up;
    // empty otherwise.
    const std::string& getGlDriver() const { return m_glDriver; }
    // Whether an OpenGL driver of that name rasterises on the CPU (llvmpipe, softpipe, swrast).
    static bool isCpuRasteriser(const std::string& glDriver);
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

    // Sees every draw call as it goes out: its texture (null for flat quads), blend mode and
    // vertices in output pixels, four a quad (corners bottom-left, bottom-right, top-left,
    // top-right). For tools that replay the frames elsewhere.
    // The next frame's picture as the renderer's output holds it before it is presented (what a
    // window shows), for takeReadFrame.
    void readNextFrame() { m_readNext = true; }
    // That picture (RGBA32), the caller's to free; null when none was read or reading failed.
    SDL_Surface* takeReadFrame();

    using SubmitObserver = std::function<void(Texture2D*, BlendMode, std::span<const SDL_Vertex>)>;
    void setSubmitObserver(SubmitObserver observer) { m_observer = std::move(observer); }

private:
    explicit SdlRenderer(SDL_Renderer* renderer);
    void snapUprightPictures();
    void keepOffRectanglePath();
    void readFrame();
    void submit(const QuadRun& run);

    SDL_Renderer* m_renderer;
    bool m_software = false;
    QuadBatch m_batch;
    std::vector<SDL_Vertex> m_pixels;  // the batch's vertices in output pixels
    std::vector<int> m_indices;        // two triangles per quad, shared by every run
    FrameStats m_lastStats;
    SubmitObserver m_observer;
    std::string m_glDriver;
    bool m_readNext = false;
    SDL_Surface* m_readFrame = nullptr;
};

}  // namespace engine
