#pragma once
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs its inner action again and again, never done. A round that ends mid-frame restarts at
// once with the time left over; a round of no duration runs once per frame.
class RepeatForever : public Action {
public:
    // Null when the inner action is null.
    static RepeatForever* create(FiniteTimeAction* inner);
    explicit RepeatForever(FiniteTimeAction* inner) : m_inner(inner) {}
    bool init() override { return m_inner.get() != nullptr; }

    RepeatForever* clone() const override;
    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }
    void releaseHoldOn(const Node* target) override { m_inner->releaseHoldOn(target); }

protected:
    void onStart() override;
    void onStop() override;
    float advance(float dt) override;

private:
    RefPtr<FiniteTimeAction> m_inner;
};

}  // namespace engine
