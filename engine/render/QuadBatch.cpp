#include "engine/render/QuadBatch.h"

#include <algorithm>

namespace engine {

void QuadBatch::clear()
{
    m_quads = 0;
    m_runs.clear();
}

void QuadBatch::grow()
{
    m_storage.resize(std::max<std::size_t>(256, m_storage.size() * 2));
}

}  // namespace engine
