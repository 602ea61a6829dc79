/*
 * Gathers each frame's quads in its own batch, whether they come through drawQuad or emitQuad, and
 * takes their counts at the end.
 */
#include "engine/render/HeadlessRenderer.h"

namespace engine {

HeadlessRenderer::HeadlessRenderer()
{
    batchInto(&m_batch);
}

void HeadlessRenderer::beginFrame(Color4B)
{
    m_batch.clear();
}

void HeadlessRenderer::drawQuad(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4])
{
    m_batch.add(texture, blend, quad);
}

void HeadlessRenderer::endFrame()
{
    m_lastStats = m_batch.stats();
}

}  // namespace engine
