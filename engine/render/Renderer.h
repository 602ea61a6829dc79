#pragma once
// The one drawing interface of the engine. Nodes hand it quads in design coordinates; a backend
// batches consecutive quads that share texture and blend mode into one vertex array per run.
#include <cstddef>
#include <cstdint>

#include "engine/render/QuadBatch.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture2D;

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color4B clearColor) = 0;
    // A quad's corners in the order bottom-left, bottom-right, top-left, top-right. A null texture
    // draws a flat coloured quad.
    virtual void drawQuad(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4]) = 0;
    virtual void endFrame() = 0;
    // Backends that batch report their figures here; a recording test renderer need not.
    virtual FrameStats lastFrameStats() const { return {}; }

    // The same as drawQuad, for callers that compute the corners anyway: `write(Vertex*)` fills
    // the four. A batching backend has them written straight into its vertex array, with no copy
    // and no virtual call (this runs once per sprite per frame); other renderers get drawQuad.
    template <class Write>
    void emitQuad(Texture2D* texture, BlendMode blend, Write&& write)
    {
        if (m_batch) {
            write(m_batch->append(texture, blend));
            return;
        }
        Vertex quad[4];
        write(quad);
        drawQuad(texture, blend, quad);
    }

protected:
    // A backend whose drawQuad only adds to `batch` names it here, once.
    void batchInto(QuadBatch* batch) { m_batch = batch; }

private:
    QuadBatch* m_batch = nullptr;
};

}  // namespace engine
