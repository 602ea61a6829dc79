#pragma once
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs its steps one after the other. The time a finishing step did not need goes to the next
// step in the same frame, so no time is lost between steps, and an instant step runs in the
// frame its turn comes. The steps are held, not copied: a step must not run elsewhere at the
// same time (clone() copies them all).
class Sequence : public FiniteTimeAction {
public:
    // Null when the list is empty or holds a null step.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> steps);
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second);
    explicit Sequence(const std::vector<FiniteTimeAction*>& steps);
    bool init() override;

    Sequence* clone() const override;
    // The reversed steps in reverse order; null when a step has no reverse.
    FiniteTimeAction* reverse() const override;

    std::size_t getStepCount() const { return m_steps.size(); }
    void releaseHoldOn(const Node* target) override;

protected:
    void onStart() override;
    void onStop() override;
    float advance(float dt) override;

private:
    RefVector<FiniteTimeAction> m_steps;
    bool m_valid = true;
    std::size_t m_current = 0;
};

}  // namespace engine
