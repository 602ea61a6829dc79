#include "engine/actions/JumpTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps)
{
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

JumpTo* JumpTo::clone() const
{
    return create(getDuration(), m_end, m_height, m_jumps);
}

void JumpTo::onStart()
{
    m_start = getTarget()->getPosition();
}

void JumpTo::update(float t)
{
    if (t >= 1.0f) {
        getTarget()->setPosition(m_end);
        return;
    }
    // Each hop is the parabola 4 h f (1 - f) over its share f of the way.
    float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    float lift = m_height * 4.0f * hop * (1.0f - hop);
    getTarget()->setPosition(m_start + (m_end - m_start) * t + Vec2(0, lift));
}

}  // namespace engine
