/*
 * Creates and copies waits; a wait has no direction, so its reverse is an equal wait.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    return createAutoreleased<DelayTime>(duration);
}

DelayTime* DelayTime::clone() const
{
    return create(getDuration());
}

FiniteTimeAction* DelayTime::reverse() const
{
    return clone();
}

}  // namespace engine
