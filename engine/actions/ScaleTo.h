#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Scales the target from its scale at the start of the run to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY) : ScaleTo(duration, scaleX, scaleY, Mode::To) {}

    ScaleTo* clone() const override;

protected:
    // What the two values are: the end scales, or factors of the scale at the start.
    enum class Mode { To, By };
    ScaleTo(float duration, float x, float y, Mode mode) : ActionInterval(duration), m_x(x), m_y(y), m_mode(mode) {}

    void onStart() override;
    void update(float t) override;

    float m_x, m_y;

private:
    Mode m_mode;
    float m_startX = 1, m_startY = 1;
    float m_endX = 1, m_endY = 1;
};

// Multiplies the target's scale at the start of the run by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY) : ScaleTo(duration, factorX, factorY, Mode::By) {}

    ScaleBy* clone() const override;
    // Scaling by the inverse factors; null when a factor is 0, which no scaling undoes.
    FiniteTimeAction* reverse() const override;
};

}  // namespace engine
