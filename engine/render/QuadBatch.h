#pragma once
// One frame's quads gathered into a single vertex array and cut into runs that share texture and
// blend mode, so a backend submits one draw call per run. Storage is kept between frames: after
// the first frames no frame allocates.
#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/Vertex.h"

namespace engine {

class Texture2D;

struct QuadRun {
    Texture2D* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
};

// What the last finished frame submitted: one draw call per run of quads sharing texture and blend.
struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
};

class QuadBatch {
public:
    void clear();
    // Room for the next quad's four corners, valid until the next append. Inline, with the rare
    // work (a new run, more storage) out of line: called once per quad of every frame.
    Vertex* append(Texture2D* texture, BlendMode blend)
    {
        if (texture != m_runTexture || blend != m_runBlend || m_runs.empty()) openRun(texture, blend);
        if (m_quads == m_capacity) grow();
        return m_storage.data() + 4 * m_quads++;
    }
    void add(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4])
    {
        Vertex* out = append(texture, blend);
        // Field by field: the quad was just written that way, and wider loads of it would stall.
        for (int i = 0; i < 4; ++i) {
            out[i].position = quad[i].position;
            out[i].color = quad[i].color;
            out[i].u = quad[i].u;
            out[i].v = quad[i].v;
        }
    }

    // Four vertices per quad, in submission order.
    std::span<const Vertex> vertices() const { return {m_storage.data(), m_quads * 4}; }
    const std::vector<QuadRun>& runs() const;
    std::size_t quadCount() const { return m_quads; }
    FrameStats stats() const { return {m_runs.size(), m_quads}; }

private:
    void openRun(Texture2D* texture, BlendMode blend);
    void grow();

    std::vector<Vertex> m_storage;  // room for m_capacity quads; the first m_quads are in use
    std::size_t m_capacity = 0;
    std::size_t m_quads = 0;
    // The last run's count is only settled when it is read: append does not touch the runs.
    mutable std::vector<QuadRun> m_runs;
    Texture2D* m_runTexture = nullptr;
    BlendMode m_runBlend = BlendMode::Alpha;
};

}  // namespace engine
