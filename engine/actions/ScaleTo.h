#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Scales the target from its scale at the start of the run: to given x and y scales, or by given
// factors of that starting scale (ScaleBy).
class ScaleTo : public ActionInterval {
public:
    // What the two values are: the end scales, or factors of the scale at the start.
    enum class Mode { To, By };

    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float x, float y, Mode mode = Mode::To)
        : ActionInterval(duration), m_mode(mode), m_x(x), m_y(y)
    {
    }

    ScaleTo* clone() const override;
    // Scaling by the inverse factors. Null when scaling to given scales, which does not know where
    // it started, and when a factor is 0, which no scaling undoes.
    FiniteTimeAction* reverse() const override;

protected:
    void onStart() override;
    void update(float t) override;

private:
    Mode m_mode;
    float m_x, m_y;
    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

// Multiplies the target's scale at the start of the run by the given factors.
struct ScaleBy {
    static ScaleTo* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleTo* create(float duration, float factorX, float factorY);
};

}  // namespace engine
