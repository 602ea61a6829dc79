#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Frame steps are floats summed in double, so a run lands within rounding noise of its duration;
// one that close to the end is complete, and a frame-aligned duration ends on its frame.
constexpr double kCompletionTolerance = 1e-6;
}  // namespace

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
    if (elapsed + kCompletionTolerance < duration) {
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
