/*
 * Opens runs and enlarges storage for append; a run's length is settled when the next run opens or
 * the runs are read.
 */
#include "engine/render/QuadBatch.h"

#include <algorithm>

namespace engine {

void QuadBatch::clear()
{
    m_quads = 0;
    // The remembered texture and blend stay, so append also tests for an empty list.
    m_runs.clear();
}

const std::vector<QuadRun>& QuadBatch::runs() const
{
    if (!m_runs.empty()) m_runs.back().quadCount = m_quads - m_runs.back().firstQuad;
    return m_runs;
}

void QuadBatch::openRun(Texture2D* texture, BlendMode blend)
{
    if (!m_runs.empty()) m_runs.back().quadCount = m_quads - m_runs.back().firstQuad;
    m_runs.push_back({texture, blend, m_quads, 0});
    m_runTexture = texture;
    m_runBlend = blend;
}

void QuadBatch::grow()
{
    m_capacity = std::max<std::size_t>(64, m_capacity * 2);
    m_storage.resize(m_capacity * 4);
}

}  // namespace engine
