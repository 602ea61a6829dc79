#pragma once
// One frame's quads gathered into a single vertex array and cut into runs that share texture and
// blend mode, so a backend submits one draw call per run. Storage is kept between frames: after
// the first frames no frame allocates.
#include <cstddef>
#include <span>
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
    // Inline, and writing into storage grown ahead: called once per quad of every frame.
    void add(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4])
    {
        if (m_runs.empty() || m_runs.back().texture != texture || m_runs.back().blend != blend) {
            m_runs.push_back({texture, blend, m_quads, 0});
        }
        ++m_runs.back().quadCount;
        if ((m_quads + 1) * 4 > m_storage.size()) grow();
        Vertex* out = m_storage.data() + m_quads * 4;
        // Field by field: the quad was just written that way, and wider loads of it would stall.
        for (int i = 0; i < 4; ++i) {
            out[i].position = quad[i].position;
            out[i].color = quad[i].color;
            out[i].u = quad[i].u;
            out[i].v = quad[i].v;
        }
        ++m_quads;
    }

    // Four vertices per quad, in submission order.
    std::span<const Vertex> vertices() const { return {m_storage.data(), m_quads * 4}; }
    const std::vector<QuadRun>& runs() const { return m_runs; }
    std::size_t quadCount() const { return m_quads; }
    FrameStats stats() const { return {m_runs.size(), m_quads}; }

private:
    void grow();

    std::vector<Vertex> m_storage;  // its size is the capacity; the first m_quads * 4 are in use
    std::size_t m_quads = 0;
    std::vector<QuadRun> m_runs;
};

}  // namespace engine
