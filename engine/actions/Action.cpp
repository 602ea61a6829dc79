#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_target = target;
}

void Action::stop()
{
    m_target = nullptr;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_started = true;
}

float ActionInterval::step(float dt)
{
    float remaining = m_duration - m_elapsed;
    m_elapsed += dt;
    if (m_duration <= 0) {
        update(1.0f);
        return std::max(0.0f, dt);
    }
    update(std::clamp(m_elapsed / m_duration, 0.0f, 1.0f));
    return m_elapsed >= m_duration ? std::max(0.0f, dt - remaining) : 0.0f;
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

float ActionInstant::step(float dt)
{
    if (!m_done) {
        m_done = true;
        execute();
    }
    return dt;
}

}  // namespace engine
