/*
 * Serves both absolute and relative scaling with one class: onStart turns the mode and the two
 * values into end scales, and update interpolates each axis towards them.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo* ScaleTo::clone() const
{
    // Passes the mode on, which create would leave at To.
    return createAutoreleased<ScaleTo>(getDuration(), m_x, m_y, m_mode);
}

FiniteTimeAction* ScaleTo::reverse() const
{
    if (m_mode == Mode::To || m_x == 0 || m_y == 0) return nullptr;
    // Factors 2 and 4 are undone by 0.5 and 0.25.
    return ScaleBy::create(getDuration(), 1.0f / m_x, 1.0f / m_y);
}

void ScaleTo::onStart()
{
    m_startX = getTarget()->getScaleX();
    m_startY = getTarget()->getScaleY();
    // By 2 from a scale of 3 ends at 6; To 2 ends at 2.
    m_endX = m_mode == Mode::By ? m_startX * m_x : m_x;
    m_endY = m_mode == Mode::By ? m_startY * m_y : m_y;
}

void ScaleTo::update(float t)
{
    Node* target = getTarget();
    // Sets the end scales directly, so rounding in the interpolation cannot leave them slightly
    // off.
    if (t >= 1.0f) {
        target->setScaleX(m_endX);
        target->setScaleY(m_endY);
        return;
    }
    target->setScaleX(m_startX + (m_endX - m_startX) * t);
    target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

ScaleTo* ScaleBy::create(float duration, float factorX, float factorY)
{
    return createAutoreleased<ScaleTo>(duration, factorX, factorY, ScaleTo::Mode::By);
}

}  // namespace engine
