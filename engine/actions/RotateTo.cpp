#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createAutoreleased<RotateTo>(duration, degrees);
}

RotateTo* RotateTo::clone() const
{
    return create(getDuration(), m_end);
}

void RotateTo::onStart()
{
    m_start = getTarget()->getRotation();
    // The remainder lies in [-180, 180]: the shorter way, whatever whole turns separate them.
    m_turn = std::remainder(m_end - m_start, 360.0f);
}

void RotateTo::update(float t)
{
    getTarget()->setRotation(t >= 1.0f ? m_end : m_start + m_turn * t);
}

}  // namespace engine
