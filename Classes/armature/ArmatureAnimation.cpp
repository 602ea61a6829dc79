#include "armature/ArmatureAnimation.h"

#include "armature/ArmatureAssert.h"
#include "armature/ArmatureMath.h"
#include "armature/Bone.h"

void ArmatureAnimation::setData(ArmatureAniData* value)
{
    remove();
    data = engine::RefPtr<ArmatureAniData>(value);
}

void ArmatureAnimation::playTo(const char* name, int durationTo, int durationTween, bool, int easing)
{
    BoneAniData* next = data && name ? data->getAnimation(name) : nullptr;
    if (!ARMATURE_CHECK(next != nullptr)) return;
    movement = engine::RefPtr<BoneAniData>(next);
    movementName = name;

    if (durationTo < 0) durationTo = next->getDurationTo();
    if (durationTween < 0) durationTween = next->getDurationTween();
    const bool looping = next->getLoop();

    ProcessBase::playTo(durationTo, easing);
    noScaleListFrames = next->getDuration();
    listDuration = durationTween > 0 ? durationTween : 1;
    if (noScaleListFrames == 1) {
        loop = -4;
    } else if (!looping) {
        loop = -3;
        noScaleListFrames -= 1;
    } else {
        loop = -2;
    }

    for (const auto& [boneName, tween] : tweens) {
        if (FrameNodeList* frames = next->getAnimation(boneName)) {
            tween->playTo(frames, durationTo, durationTween, looping, easing);
        } else {
            tween->setActive(false);
        }
    }
}

void ArmatureAnimation::updateHandler()
{
    if (currentPrecent < 1) return;
    switch (loop) {
    case -4:
    case -1:
        currentPrecent = 1;
        isComplete = true;
        send("complete");
        break;
    case -3:
        loop = -1;
        currentFrame = currentPrecent * static_cast<float>(totalFrames);
        currentPrecent = currentFrame / static_cast<float>(listDuration);
        if (currentPrecent >= 1) {
            currentPrecent = 1;
            isComplete = true;
            send("complete");
        } else {
            totalFrames = listDuration;
            send("start");
        }
        break;
    case -2:
        loop = 0;
        // The first pass counts the blend's frames, as the tweens' do.
        currentFrame = currentPrecent * static_cast<float>(totalFrames);
        currentPrecent = 0;
        totalFrames = listDuration;
        send("start");
        break;
    default:
        loop += armature_math::truncateToInt(currentPrecent);
        currentPrecent = 0;
        send("loopComplete");
        break;
    }
}

void ArmatureAnimation::send(const char* eventType)
{
    if (!listener) return;
    // The handler may start another movement, which replaces the name it is handed.
    const std::string name = movementName;
    listener->animationHandler(eventType, name.c_str(), "");
}

Tween* ArmatureAnimation::addTween(Bone* bone)
{
    if (!bone) return nullptr;
    Tween* tween = tweens.find(bone->getName());
    if (!tween) {
        tween = Tween::create();
        if (!tween) return nullptr;
        tweens.insert(bone->getName(), tween);
        ++tweenSetVersion;
    }
    tween->setNode(bone->getTweenNode());
    return tween;
}

void ArmatureAnimation::removeTween(Bone* bone)
{
    if (!bone) return;
    if (Tween* tween = tweens.find(bone->getName())) tween->remove();
}

void ArmatureAnimation::update(float dt)
{
    if (!isRunning()) advance(dt);
}

void ArmatureAnimation::updateTween(const std::string& boneName, float dt)
{
    if (!isRunning()) advanceTween(boneName, dt);
}

void ArmatureAnimation::advanceTween(const std::string& boneName, float dt)
{
    if (Tween* tween = tweens.find(boneName)) tween->update(dt);
}

void ArmatureAnimation::setAnimationScale(float value, const char* boneName)
{
    if (!boneName || !*boneName) {
        scale = value;
        for (const auto& entry : tweens) entry.second->setScale(value);
    } else if (Tween* tween = tweens.find(boneName)) {
        tween->setScale(value);
    }
}

void ArmatureAnimation::pause()
{
    ProcessBase::pause();
    for (const auto& entry : tweens) entry.second->pause();
}

void ArmatureAnimation::resume()
{
    ProcessBase::resume();
    for (const auto& entry : tweens) entry.second->resume();
}

void ArmatureAnimation::stop()
{
    ProcessBase::stop();
    for (const auto& entry : tweens) entry.second->stop();
}

void ArmatureAnimation::remove()
{
    stop();
    ProcessBase::remove();
    for (const auto& entry : tweens) entry.second->remove();
    data.reset();
    movement.reset();
    movementName.clear();
    tweens.clear();
    ++tweenSetVersion;
}
