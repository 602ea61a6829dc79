#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Turns the target to an angle in degrees (clockwise positive) the shorter way round, at most
// half a turn; it ends on exactly the given angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}

    RotateTo* clone() const override;

protected:
    void onStart() override;
    void update(float t) override;

private:
    float m_end;
    float m_start = 0;
    float m_turn = 0;
};

}  // namespace engine
