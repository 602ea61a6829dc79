/*
 * Plays a list of held steps as one action, with m_current as the index of the running step.
 * onStart starts the first step, advance feeds it time and moves on when it is done, and onStop
 * stops a step still under way. A null step found by the constructor makes init fail.
 */
#include "engine/actions/Sequence.h"

namespace engine {

namespace {
float totalDuration(const std::vector<FiniteTimeAction*>& steps)
{
    float total = 0;
    for (const FiniteTimeAction* step : steps) {
        if (step) total += step->getDuration();
    }
    return total;
}
}  // namespace

Sequence::Sequence(const std::vector<FiniteTimeAction*>& steps) : FiniteTimeAction(totalDuration(steps))
{
    for (FiniteTimeAction* step : steps) {
        if (step) {
            m_steps.pushBack(step);
        } else {
            // The null stays out of m_steps, so the other methods can use its entries unchecked.
            m_valid = false;
        }
    }
}

bool Sequence::init()
{
    return m_valid && !m_steps.empty();
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> steps)
{
    return create(std::vector<FiniteTimeAction*>(steps));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& steps)
{
    return createAutoreleased<Sequence>(steps);
}

Sequence* Sequence::create(FiniteTimeAction* first, FiniteTimeAction* second)
{
    return create({first, second});
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* step : m_steps) copies.push_back(step->clone());
    return create(copies);
}

void Sequence::releaseHoldOn(const Node* target)
{
    for (FiniteTimeAction* step : m_steps) step->releaseHoldOn(target);
}

FiniteTimeAction* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_steps.items().rbegin(); it != m_steps.items().rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::onStart()
{
    // A step re-aimed while idle (MoveTo::retarget) may have changed the total.
    setDuration(totalDuration(m_steps.items()));
    m_current = 0;
    if (m_steps.empty()) {
        markDone();
    } else {
        m_steps[0]->startWithTarget(getTarget());
    }
}

void Sequence::onStop()
{
    // After a full run m_current equals the step count and advance has stopped the steps already.
    if (m_current < m_steps.size()) m_steps[m_current]->stop();
}

float Sequence::advance(float dt)
{
    // With steps of 0.25 s and 0.5 s and a dt of 0.4, the first returns 0.15 and the next pass
    // hands that to the second.
    while (m_current < m_steps.size()) {
        FiniteTimeAction* current = m_steps[m_current];
        dt = current->step(dt);
        // A step's callback may have stopped this run (by removing the node, say).
        if (!isRunning() || !current->isDone()) return 0;
        current->stop();
        if (++m_current < m_steps.size()) m_steps[m_current]->startWithTarget(getTarget());
    }
    markDone();
    return dt;
}

}  // namespace engine
