#include "armature/ProcessBase.h"

#include <cmath>

#include "engine/core/Director.h"

void ProcessBase::useEngineInterval()
{
    const auto interval = static_cast<float>(engine::Director::instance().getAnimationInterval());
    if (interval > 0) clock->animationInternal = interval;
}

void ProcessBase::setAnimationInternal(float value)
{
    if (value > 0) clock->animationInternal = value;
}

void ProcessBase::update(float dt)
{
    if (advance(*clock, dt)) updateHandler();
}

bool ProcessBase::advance(Clock& c, float dt)
{
    if (c.isComplete || c.isPause) return false;
    c.currentFrame += dt / c.animationInternal * c.scale;
    if (c.totalFrames == 0) return false;
    c.currentPrecent = c.currentFrame / static_cast<float>(c.totalFrames);
    // The count restarts as soon as it reaches the phase's end (the fraction is dropped), so
    // with a fixed step that lands exactly on the end a pass is reported once, not twice.
    if (c.currentFrame >= static_cast<float>(c.totalFrames)) {
        c.currentFrame = std::fmod(std::trunc(c.currentFrame), static_cast<float>(c.totalFrames));
    }
    return true;
}

void ProcessBase::playTo(int durationTo, int easing)
{
    clock->isComplete = false;
    clock->isPause = false;
    clock->currentFrame = 0;
    clock->totalFrames = durationTo > 0 ? durationTo : 1;
    clock->ease = easing;
}

void ProcessBase::stop()
{
    clock->isComplete = true;
    clock->currentFrame = 0;
}

void ProcessBase::remove()
{
    clock->scale = 1;
    clock->isComplete = true;
    clock->isPause = false;
    clock->currentFrame = 0;
}
