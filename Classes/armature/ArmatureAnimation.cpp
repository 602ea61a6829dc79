/*
 * Runs one movement for a whole figure by keeping a movement-level clock beside one tween per
 * bone. playTo picks the movement, sets the clock's phase in `loop` and starts or deactivates each
 * tween; as the clock reaches the end of a phase, updateHandler moves it to the next one and tells
 * the listener. setData empties the tween table, so tweens have to be added after it and before
 * playTo.
 */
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
    clock->noScaleListFrames = next->getDuration();
    // At least 1, because updateHandler divides by it.
    clock->listDuration = durationTween > 0 ? durationTween : 1;
    // The phase chosen here decides what follows the blend: -4 completes at once without a
    // "start", -3 leads to -1 for a single pass, and -2 leads to 0, from which passes are counted.
    // A movement of 10 frames that does not loop has 9 steps from first to last.
    if (clock->noScaleListFrames == 1) {
        clock->loop = -4;
    } else if (!looping) {
        clock->loop = -3;
        clock->noScaleListFrames -= 1;
    } else {
        clock->loop = -2;
    }

    for (const auto& [boneName, tween] : tweens) {
        if (FrameNodeList* frames = next->getAnimation(boneName)) {
            tween->playTo(frames, durationTo, durationTween, looping, easing);
        } else {
            tween->setActive(false);
        }
    }
}

// Every case finishes its changes to the clock before it calls send, since the handler may call
// playTo; a write after that would spoil the new movement's state.
void ArmatureAnimation::updateHandler()
{
    if (clock->currentPrecent < 1) return;
    switch (clock->loop) {
    case -4:
    case -1:
        clock->currentPrecent = 1;
        clock->isComplete = true;
        send("complete");
        break;
    case -3:
        clock->loop = -1;
        clock->currentFrame = clock->currentPrecent * static_cast<float>(clock->totalFrames);
        // The blend's frames count towards the pass: with totalFrames 5 and listDuration 20,
        // currentFrame becomes 5 and currentPrecent 0.25. With listDuration 5 the result is 1, and
        // "complete" is sent without a "start".
        clock->currentPrecent = clock->currentFrame / static_cast<float>(clock->listDuration);
        if (clock->currentPrecent >= 1) {
            clock->currentPrecent = 1;
            clock->isComplete = true;
            send("complete");
        } else {
            clock->totalFrames = clock->listDuration;
            send("start");
        }
        break;
    case -2:
        clock->loop = 0;
        // The first pass counts the blend's frames, as the tweens' do.
        clock->currentFrame = clock->currentPrecent * static_cast<float>(clock->totalFrames);
        clock->currentPrecent = 0;
        clock->totalFrames = clock->listDuration;
        send("start");
        break;
    default:
        // `loop` counts finished passes. A currentPrecent of 2.5 adds 2 to it but still sends one
        // event.
        clock->loop += armature_math::truncateToInt(clock->currentPrecent);
        clock->currentPrecent = 0;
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
    // Done for a tween found in the table too, so that it drives the pose node the bone has now.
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

// Reaches only tweens already in the table; one added later keeps its own speed. A null name works
// like "".
void ArmatureAnimation::setAnimationScale(float value, const char* boneName)
{
    if (!boneName || !*boneName) {
        clock->scale = value;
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

// The tweens are stopped and detached before the table lets go of them, as others may still hold
// them. The new version number makes the figure bind again; the listener is kept.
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
