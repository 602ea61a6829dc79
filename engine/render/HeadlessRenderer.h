#pragma once
// The renderer of headless runs, tests and benchmarks: frames walk the scene and build the vertex
// arrays and runs exactly as the SDL backend would, but rasterise nothing.
#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"

namespace engine {

class HeadlessRenderer : public Renderer {
public:
    HeadlessRenderer();
    // The base keeps a pointer to this renderer's own batch.
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    void beginFrame(Color4B clearColor) override;
    void drawQuad(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4]) override;
    void endFrame() override;
    FrameStats lastFrameStats() const override { return m_lastStats; }

    // The frame being built (after endFrame, the last one until the next beginFrame).
    const QuadBatch& batch() const { return m_batch; }

private:
    QuadBatch m_batch;
    FrameStats m_lastStats;
};

}  // namespace engine
