#pragma once
#include "engine/actions/Action.h"

namespace engine {

// Scales the target from its scale at the start of the run to the given x and y scales.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY) : ActionInterval(duration), m_endX(scaleX), m_endY(scaleY) {}

    ScaleTo* clone() const override;

protected:
    void onStart() override;
    void update(float t) override;

    float m_endX, m_endY;
    float m_startX = 1, m_startY = 1;
};

// Multiplies the target's scale at the start of the run by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), m_factorX(factorX), m_factorY(factorY)
    {
    }

    ScaleBy* clone() const override;
    // Scaling by the inverse factors; null when a factor is 0, which no scaling undoes.
    FiniteTimeAction* reverse() const override;

protected:
    void onStart() override;

private:
    float m_factorX, m_factorY;
};

}  // namespace engine
