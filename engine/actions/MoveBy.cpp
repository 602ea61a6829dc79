/*
 * Sets a node's position from the run's start, the offset and the progress t, where MoveBy carries
 * along moves made by others and MoveTo overwrites them.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 offset)
{
    return createAutoreleased<MoveBy>(duration, offset);
}

MoveBy* MoveBy::clone() const
{
    return create(getDuration(), m_offset);
}

FiniteTimeAction* MoveBy::reverse() const
{
    return create(getDuration(), -m_offset);
}

void MoveBy::onStart()
{
    m_start = getTarget()->getPosition();
    m_previous = m_start;
}

void MoveBy::update(float t)
{
    Node* target = getTarget();
    // With offset (10, 0) from (0, 0), t = 0.5 gives (5, 0); if other code then moves the node to
    // (5, 3), the start becomes (0, 3) and the run ends at (10, 3).
    m_start += target->getPosition() - m_previous;
    m_previous = m_start + m_offset * t;
    target->setPosition(m_previous);
}

MoveTo* MoveTo::create(float duration, Vec2 position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

MoveTo* MoveTo::clone() const
{
    return create(getDuration(), m_end);
}

void MoveTo::retarget(float duration, Vec2 position)
{
    if (isRunning()) return;
    setDuration(duration);
    m_end = position;
}

void MoveTo::onStart()
{
    MoveBy::onStart();
    m_offset = m_end - m_start;
}

void MoveTo::update(float t)
{
    // Lands exactly on the position, whatever the rounding of start + offset.
    getTarget()->setPosition(t >= 1.0f ? m_end : m_start + m_offset * t);
}

}  // namespace engine
