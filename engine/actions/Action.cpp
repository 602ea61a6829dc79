/*
 * Runs the life cycle that actions share, from start through timed steps to stop. step() guards
 * the run and passes dt to advance(), where an interval turns elapsed time into progress and an
 * instant action fires at once.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/core/FrameTime.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    m_target = target;
    m_elapsed = 0;
    m_done = false;
    onStart();
}

void Action::stop()
{
    if (!m_target) return;
    // Cleared before the hook, so a stop() made from inside onStop() returns at once.
    m_target = nullptr;
    onStop();
}

float Action::step(float dt)
{
    dt = std::max(dt, 0.0f);
    if (!m_target || m_done) return dt;
    return advance(dt);
}

float ActionInterval::advance(float dt)
{
    double elapsed = addElapsed(dt);
    double duration = getDuration();
    // A duration of 0 goes straight to completion and is not divided by.
    if (elapsed + kFrameTimeTolerance < duration) {
        update(static_cast<float>(elapsed / duration));
        return 0;
    }
    markDone();
    update(1.0f);
    // Whatever dt held beyond the end; before the run all of it belonged to earlier steps.
    return static_cast<float>(std::clamp(elapsed - duration, 0.0, static_cast<double>(dt)));
}

float ActionInstant::advance(float dt)
{
    markDone();
    execute();
    return dt;
}

}  // namespace engine
