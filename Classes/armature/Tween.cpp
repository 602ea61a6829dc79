/*
 * Turns timer progress into a bone's pose. playTo() sets up a blend from the present pose and
 * keeps the stage in `loop`: -4 for a single key frame, -3 for a list played once, -2 for a
 * looping one. follow() later moves -3 on to -1 and -2 on to 0, from where the number counts
 * passes. Within a pass, updateCurrentPrecent() finds the key frame and the progress inside it.
 * They share one TweenState, reached through `clock`, and a step has no effect until playTo() has
 * given it a list.
 */
#include "armature/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "armature/ArmatureMath.h"
#include "engine/base/RefVector.h"

namespace {
engine::RefVector<Tween>& registry()
{
    // Never destroyed: tweens are nodes, and nodes must not outlive the director at exit.
    static auto* tweens = new engine::RefVector<Tween>;
    return *tweens;
}

// Key frames are at least one frame long, whoever made them, so a walk always advances.
int lengthOf(const FrameNode& frame)
{
    return std::max(1, frame.getDuration());
}
}  // namespace

Tween* Tween::create()
{
    Tween* tween = engine::createAutoreleased<Tween>();
    if (tween) registry().pushBack(tween);
    return tween;
}

// playTo() and remove() use `from` and `to` unchecked, so a tween whose init() failed must not be
// used.
bool Tween::init()
{
    if (!ProcessBase::init()) return false;
    from = engine::RefPtr<TweenNode>(TweenNode::create());
    to = engine::RefPtr<TweenNode>(TweenNode::create());
    return from && to;
}

void Tween::setActive(bool value)
{
    TweenState& s = state();
    // Recorded even without a node, so setNode() can pass the flag on to one that comes later.
    s.active = value;
    if (s.node) s.node->setActive(value);
}

void Tween::setNode(TweenNode* target)
{
    TweenState& s = state();
    if (target == s.node.get()) return;
    s.node = engine::RefPtr<TweenNode>(target);
    if (!target || !s.list) return;
    // A bone the movement hides stays hidden with its new pose.
    target->setActive(s.active);
    if (s.isComplete) return;
    if (s.loop < -1) {
        target->betweenValue(*from, *to);
    } else if (s.currentFrameLength > 0) {
        // A length of 0 means no key frame has been found yet; aiming then would misread the
        // cursor's 0 as the list's last key frame.
        aimAtKeyFrame(s, target->getValues());
    }
}

void Tween::bindState(TweenState* storage)
{
    TweenState* target = storage ? storage : &own;
    if (target == clock) return;
    *target = std::move(state());
    // state() reads through `clock`, so the pointer may change only after the record has been
    // moved.
    clock = target;
}

void Tween::playTo(FrameNodeList* frames, int durationTo, int durationTween, bool looping, int easing)
{
    TweenState& s = state();
    // The earlier list and timer stay as they are here; the bone is just hidden.
    if (!frames || frames->getLength() == 0 || !s.node) {
        setActive(false);
        return;
    }
    ProcessBase::playTo(durationTo, easing);
    setActive(true);

    TweenNode& node = *s.node;
    float turn = node.getRotation();
    // Drops whole turns and the fraction, so the blend does not unwind them: 725.6 becomes 5,
    // -370.5 becomes -10.
    node.setRotation(std::isfinite(turn) ? std::fmod(std::trunc(turn), 360.0f) : 0.0f);
    from->copy(node);
    s.list = engine::RefPtr<FrameNodeList>(frames);
    restartCursor(s);

    // At least 1, because follow() divides by the pass length.
    const int passFrames = std::max(1, armature_math::truncateToInt(durationTween * frames->getScale()));
    if (frames->getLength() == 1) {
        s.loop = -4;
        to->copy(*frames->getFrame(0));
    } else if (!looping) {
        s.loop = -3;
        // One frame short, so the end of the pass still falls inside the last key frame: with
        // lengths 9 and 1, progress 1 gives position 9, the start of the second.
        s.noScaleListFrames = frames->getFrame() - 1;
        s.listDuration = passFrames;
        to->copy(*frames->getFrame(0));
    } else {
        s.loop = -2;
        s.noScaleListFrames = frames->getFrame();
        s.listDuration = passFrames;
        if (frames->getDelay() == 0) {
            to->copy(*frames->getFrame(0));
        } else {
            // Aim the blend at the pose the delayed loop starts from.
            const float delay = std::clamp(frames->getDelay(), 0.0f, 1.0f);
            // With lengths 5, 5 and 2 (12 frames) and a delay of 0.25, start is 9. The walk stops
            // at sum 10 on index 1, and t = 1 - (10 - 9) / 5 = 0.8 of the way to index 2.
            const float start = static_cast<float>(s.noScaleListFrames) * (1.0f - delay);
            const int count = frames->getLength();
            int index = 0;
            int next = 0;
            int sum = 0;
            do {
                index = next;
                sum += lengthOf(*frames->getFrame(index));
                next = index + 1 == count ? 0 : index + 1;
            } while (static_cast<float>(sum) <= start);
            const FrameNode& current = *frames->getFrame(index);
            const float t = 1.0f - (static_cast<float>(sum) - start) / static_cast<float>(lengthOf(current));
            to->betweenValue(current, *frames->getFrame(next));
            // Must run before the node is aimed below, which reads the current values of `to`, not
            // its starts.
            to->tweenTo(armature_math::ease(easing, t));
        }
    }
    node.betweenValue(*from, *to);
}

void Tween::restartCursor(TweenState& s)
{
    // A zeroed cursor contains no position, so the next updateCurrentPrecent() has to walk the
    // list afresh.
    s.currentFrameLength = 0;
    s.currentFrameEnd = 0;
    s.nextFrameIndex = 0;
}

void Tween::updateHandler()
{
    TweenState& s = state();
    if (s.node && s.list) follow(s, s.node->getValues());
}

void Tween::follow(TweenState& s, TweenNode::TweenValues& pose)
{
    const float progress = s.currentPrecent;
    if (progress >= 1) {
        switch (s.loop) {
        case -4:
        case -1:
            s.currentPrecent = 1;
            s.isComplete = true;
            if (s.loop == -1) updateCurrentPrecent(s, pose);
            break;
        case -3: {
            s.loop = -1;
            // The blend's frames count towards the pass: 6 blend frames of a 24-frame pass start
            // it at 0.25. totalFrames is needed here before it takes the new length.
            s.currentFrame = progress * static_cast<float>(s.totalFrames);
            s.currentPrecent = s.currentFrame / static_cast<float>(s.listDuration);
            if (s.currentPrecent >= 1) {
                s.currentPrecent = 1;
                s.isComplete = true;
            } else {
                s.totalFrames = s.listDuration;
                restartCursor(s);
                updateCurrentPrecent(s, pose);
            }
            break;
        }
        case -2: {
            s.loop = 0;
            // The list's first pass counts the blend's frames, carried on from the timer.
            s.currentFrame = progress * static_cast<float>(s.totalFrames);
            s.currentPrecent = s.currentFrame / static_cast<float>(s.listDuration);
            s.totalFrames = s.listDuration;
            const float delay = std::clamp(s.list->getDelay(), 0.0f, 1.0f);
            if (delay != 0) {
                // A delayed list starts where the blend aimed: that far through its first pass.
                s.currentFrame = (1.0f - delay) * static_cast<float>(s.listDuration);
                s.currentPrecent = 1.0f - delay;
            }
            restartCursor(s);
            updateCurrentPrecent(s, pose);
            break;
        }
        default:
            // Whole passes are added and the remainder dropped: progress 2.3 adds 2 and restarts
            // at 0.
            s.loop += armature_math::truncateToInt(progress);
            s.currentPrecent = 0;
            updateCurrentPrecent(s, pose);
            break;
        }
    } else if (s.loop < -1) {
        // Blends ease out: fast at first, settling into the list's pose.
        s.currentPrecent = std::sin(progress * std::numbers::pi_v<float> / 2.0f);
    } else {
        updateCurrentPrecent(s, pose);
    }
    TweenNode::tweenTo(pose, s.currentPrecent);
}

void Tween::updateCurrentPrecent(TweenState& s, TweenNode::TweenValues& pose)
{
    const FrameNodeList& frames = *s.list;
    const int count = frames.getLength();
    const float listFrames = static_cast<float>(frames.getFrame());
    float position = static_cast<float>(s.noScaleListFrames) * s.currentPrecent;
    // Positions past the list wrap around it; nonsense positions start it over.
    if (!std::isfinite(position) || position < 0) {
        position = 0;
    } else if (position > listFrames && listFrames > 0) {
        position = std::fmod(position, listFrames);
    }

    // Walks again when the position is at or before the key frame's start, or past its end.
    // Landing exactly on the end stays here with progress 1, which is the next key frame's pose.
    if (static_cast<float>(s.currentFrameEnd - s.currentFrameLength) >= position ||
        static_cast<float>(s.currentFrameEnd) < position) {
        s.nextFrameIndex = 0;
        s.currentFrameEnd = 0;
        int index = 0;
        do {
            index = s.nextFrameIndex;
            s.currentFrameLength = lengthOf(*frames.getFrame(index));
            s.currentFrameEnd += s.currentFrameLength;
            s.nextFrameIndex = index + 1 == count ? 0 : index + 1;
        } while (static_cast<float>(s.currentFrameEnd) <= position);
        aimAtKeyFrame(s, pose);
    }
    // With lengths 5, 5 and 2, position 7 lies in the second key frame, which ends at 10: 1 - (10
    // - 7) / 5 = 0.4.
    s.currentPrecent = 1.0f -
                       (static_cast<float>(s.currentFrameEnd) - position) / static_cast<float>(s.currentFrameLength);
}

void Tween::aimAtKeyFrame(const TweenState& s, TweenNode::TweenValues& pose)
{
    const FrameNodeList& frames = *s.list;
    const int next = s.nextFrameIndex;
    // The cursor stores the following key frame, so 0 stands for the last one having been reached.
    const int index = (next == 0 ? frames.getLength() : next) - 1;
    // A list played once holds its last key frame instead of heading back to the first.
    const bool once = s.loop == -1 || s.loop == -3;
    TweenNode::betweenValue(pose, *frames.getFrame(index), *frames.getFrame(once && next == 0 ? index : next));
}

void Tween::remove()
{
    // Emptying the registry below may drop the last reference to this tween, and to others made by
    // create().
    engine::RefPtr<Tween> keep(this);
    stop();
    ProcessBase::remove();
    state().node.reset();
    state().list.reset();
    from->reset();
    to->reset();
    registry().clear();
}

void Tween::removePoolObject()
{
    registry().clear();
}

std::size_t Tween::poolSize()
{
    return registry().size();
}
