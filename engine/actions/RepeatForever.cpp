#include "engine/actions/RepeatForever.h"

namespace engine {

namespace {
// Bounds the restarts within one frame, so rounds far shorter than a frame cannot stall it.
constexpr int kMaxRoundsPerStep = 1000;
}  // namespace

RepeatForever* RepeatForever::create(FiniteTimeAction* inner)
{
    return createAutoreleased<RepeatForever>(inner);
}

RepeatForever* RepeatForever::clone() const
{
    return create(m_inner->clone());
}

void RepeatForever::onStart()
{
    m_inner->startWithTarget(getTarget());
}

void RepeatForever::onStop()
{
    m_inner->stop();
}

float RepeatForever::advance(float dt)
{
    float left = m_inner->step(dt);
    for (int round = 0; round < kMaxRoundsPerStep && isRunning() && m_inner->isDone(); ++round) {
        m_inner->stop();
        m_inner->startWithTarget(getTarget());
        if (m_inner->getDuration() <= 0) break;
        left = m_inner->step(left);
    }
    return 0;
}

}  // namespace engine
