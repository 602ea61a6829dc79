/*
 * Fades linearly between a start opacity settled in onStart and m_to; clones are rebuilt from the
 * creation values, without run state.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return createAutoreleased<FadeTo>(duration, opacity);
}

FadeTo* FadeTo::clone() const
{
    return create(getDuration(), m_to);
}

void FadeTo::onStart()
{
    // FadeIn and FadeOut fix the start, so the node's own opacity counts only for a plain FadeTo.
    m_from = m_fixedFrom.value_or(getTarget()->getOpacity());
}

void FadeTo::update(float t)
{
    float opacity = static_cast<float>(m_from) + (static_cast<float>(m_to) - static_cast<float>(m_from)) * t;
    // Rounds to nearest: 0 to 255 at t = 0.5 gives 127.5, set as 128.
    getTarget()->setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
}

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration);
}

FadeIn* FadeIn::clone() const
{
    return create(getDuration());
}

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration);
}

FadeOut* FadeOut::clone() const
{
    return create(getDuration());
}

}  // namespace engine
