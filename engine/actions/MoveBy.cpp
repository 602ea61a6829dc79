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
}

void MoveBy::update(float t)
{
    getTarget()->setPosition(m_start + m_offset * t);
}

MoveTo* MoveTo::create(float duration, Vec2 position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

MoveTo* MoveTo::clone() const
{
    return create(getDuration(), m_end);
}

void MoveTo::onStart()
{
    MoveBy::onStart();
    m_offset = m_end - m_start;
}

void MoveTo::update(float t)
{
    if (t >= 1.0f) {
        getTarget()->setPosition(m_end);
    } else {
        MoveBy::update(t);
    }
}

}  // namespace engine
