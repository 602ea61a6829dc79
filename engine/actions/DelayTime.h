#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Waits; in a sequence it spaces out the steps around it.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}

    DelayTime* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    void update(float) override {}
};

}  // namespace engine
