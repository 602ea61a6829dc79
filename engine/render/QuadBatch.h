#pragma once
// One frame's quads gathered into a single vertex array and cut into runs that share texture and
// blend mode, so a backend submits one draw call per run. Storage is kept between frames: after
// the first frames no frame allocates.
#include <cstddef>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct QuadRun {
    Texture2D* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

class QuadBatch {
public:
    void clear();
    void add(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4]);

    // Four vertices per quad, in submission order.
    const std::vector<Vertex>& vertices() const { return m_vertices; }
    const std::vector<QuadRun>& runs() const { return m_runs; }
    std::size_t quadCount() const { return m_vertices.size() / 4; }
    FrameStats stats() const { return {m_runs.size(), quadCount()}; }

private:
    std::vector<Vertex> m_vertices;
    std::vector<QuadRun> m_runs;
};

}  // namespace engine
