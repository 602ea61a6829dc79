#include "armature/ProcessBase.h"

#include <cmath>

#include "engine/core/Director.h"

ProcessBase::ProcessBase() : animationInternal(static_cast<float>(engine::Director::instance().getAnimationInterval()))
{
    if (!(animationInternal > 0)) animationInternal = 1.0f / 60.0f;
}

void ProcessBase::setAnimationInternal(float value)
{
    if (value > 0) animationInternal = value;
}

void ProcessBase::update(float dt)
{
    if (isComplete || isPause) return;
    currentFrame += dt / animationInternal * scale;
    if (totalFrames == 0) return;
    currentPrecent = currentFrame / static_cast<float>(totalFrames);
    // The count restarts as soon as it reaches the phase's end (the fraction is dropped), so
    // with a fixed step that lands exactly on the end a pass is reported once, not twice.
    if (currentFrame >= static_cast<float>(totalFrames)) {
        currentFrame = std::fmod(std::trunc(currentFrame), static_cast<float>(totalFrames));
    }
    updateHandler();
}

void ProcessBase::playTo(int durationTo, int easing)
{
    isComplete = false;
    isPause = false;
    currentFrame = 0;
    totalFrames = durationTo > 0 ? durationTo : 1;
    ease = easing;
}

void ProcessBase::stop()
{
    isComplete = true;
    currentFrame = 0;
}

void ProcessBase::remove()
{
    scale = 1;
    isComplete = true;
    isPause = false;
    currentFrame = 0;
}
