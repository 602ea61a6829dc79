#include "engine/render/QuadBatch.h"

namespace engine {

void QuadBatch::clear()
{
    m_vertices.clear();
    m_runs.clear();
}

void QuadBatch::add(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4])
{
    if (m_runs.empty() || m_runs.back().texture != texture || m_runs.back().blend != blend) {
        m_runs.push_back({texture, blend, quadCount(), 0});
    }
    ++m_runs.back().quadCount;
    m_vertices.insert(m_vertices.end(), quad, quad + 4);
}

}  // namespace engine
