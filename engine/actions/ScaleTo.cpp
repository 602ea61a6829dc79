#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo* ScaleTo::clone() const
{
    return create(getDuration(), m_endX, m_endY);
}

void ScaleTo::onStart()
{
    m_startX = getTarget()->getScaleX();
    m_startY = getTarget()->getScaleY();
}

void ScaleTo::update(float t)
{
    Node* target = getTarget();
    if (t >= 1.0f) {
        target->setScaleX(m_endX);
        target->setScaleY(m_endY);
        return;
    }
    target->setScaleX(m_startX + (m_endX - m_startX) * t);
    target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const
{
    return create(getDuration(), m_factorX, m_factorY);
}

FiniteTimeAction* ScaleBy::reverse() const
{
    if (m_factorX == 0 || m_factorY == 0) return nullptr;
    return create(getDuration(), 1.0f / m_factorX, 1.0f / m_factorY);
}

void ScaleBy::onStart()
{
    ScaleTo::onStart();
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

}  // namespace engine
