/*
 * Moves one bone's pose in two stages that share currentPrecent and loop. playTo records the
 * present pose, aims node at a target and sets a negative loop code for the blend. Once progress
 * reaches 1, updateHandler swaps that code for the one of the list's passes, and
 * updateCurrentPrecent then turns progress through the list into progress within one key frame.
 * Both stages write the pose through node->tweenTo, and without a node and a list updateHandler
 * does nothing.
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

bool Tween::init()
{
    if (!ProcessBase::init()) return false;
    from = engine::RefPtr<TweenNode>(TweenNode::create());
    to = engine::RefPtr<TweenNode>(TweenNode::create());
    // playTo and remove use both nodes without a check, so a tween that lacks either must not come
    // into use.
    return from && to;
}

void Tween::setActive(bool value)
{
    active = value;
    if (node) node->setActive(value);
}

// The loop codes set here steer updateHandler: -4 blends into a lone key frame and stops, -3
// blends and then plays the list once as -1, -2 blends and then loops, counting passes from 0.
void Tween::playTo(FrameNodeList* frames, int durationTo, int durationTween, bool looping, int easing)
{
    if (!frames || frames->getLength() == 0 || !node) {
        setActive(false);
        return;
    }
    ProcessBase::playTo(durationTo, easing);
    setActive(true);

    float turn = node->getRotation();
    // Whole turns are dropped before the pose is copied, so the blend does not unwind them: 725.6
    // becomes 725 and then 5, -370.5 becomes -10.
    node->setRotation(std::isfinite(turn) ? std::fmod(std::trunc(turn), 360.0f) : 0.0f);
    from->copy(*node);
    list = engine::RefPtr<FrameNodeList>(frames);
    restartCursor();

    // At least 1, because updateHandler divides by it once it is listDuration.
    const int passFrames = std::max(1, armature_math::truncateToInt(durationTween * frames->getScale()));
    if (frames->getLength() == 1) {
        loop = -4;
        to->copy(*frames->getFrame(0));
    } else if (!looping) {
        loop = -3;
        // One less than the list's frames, so that full progress still falls inside the last key
        // frame: with 20 frames the position ends at 19 and does not wrap.
        noScaleListFrames = frames->getFrame() - 1;
        listDuration = passFrames;
        to->copy(*frames->getFrame(0));
    } else {
        loop = -2;
        noScaleListFrames = frames->getFrame();
        listDuration = passFrames;
        if (frames->getDelay() == 0) {
            to->copy(*frames->getFrame(0));
        } else {
            // Aim the blend at the pose the delayed loop starts from.
            const float delay = std::clamp(frames->getDelay(), 0.0f, 1.0f);
            // With 20 frames and a delay of 0.25 start is 15; two key frames of 10 stop the walk
            // at the second with sum 20, so t before easing is 1 - 5 / 10 = 0.5, halfway back to
            // the first.
            const float start = static_cast<float>(noScaleListFrames) * (1.0f - delay);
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
            to->tweenTo(armature_math::ease(easing, t));
        }
    }
    node->betweenValue(*from, *to);
}

void Tween::restartCursor()
{
    // With end and length both 0, one of the two tests in updateCurrentPrecent holds for any
    // position and forces a fresh walk.
    currentFrameLength = 0;
    currentFrameEnd = 0;
    nextFrameIndex = 0;
}

void Tween::updateHandler()
{
    if (!node || !list) return;
    const float progress = currentPrecent;
    if (progress >= 1) {
        switch (loop) {
        case -4:
        case -1:
            currentPrecent = 1;
            isComplete = true;
            if (loop == -1) updateCurrentPrecent();
            break;
        case -3: {
            loop = -1;
            // The blend's frames count towards the pass: after a blend of 10 frames a pass of 30
            // starts a third of the way in, and a pass of 10 or fewer is complete at once.
            currentFrame = progress * static_cast<float>(totalFrames);
            currentPrecent = currentFrame / static_cast<float>(listDuration);
            if (currentPrecent >= 1) {
                currentPrecent = 1;
                isComplete = true;
            } else {
                totalFrames = listDuration;
                restartCursor();
                updateCurrentPrecent();
            }
            break;
        }
        case -2: {
            loop = 0;
            // The list's first pass counts the blend's frames, carried on from the timer.
            currentFrame = progress * static_cast<float>(totalFrames);
            currentPrecent = currentFrame / static_cast<float>(listDuration);
            totalFrames = listDuration;
            const float delay = std::clamp(list->getDelay(), 0.0f, 1.0f);
            if (delay != 0) {
                // A delayed list starts where the blend aimed: that far through its first pass.
                currentFrame = (1.0f - delay) * static_cast<float>(listDuration);
                currentPrecent = 1.0f - delay;
            }
            restartCursor();
            updateCurrentPrecent();
            break;
        }
        default:
            loop += armature_math::truncateToInt(progress);
            currentPrecent = 0;
            updateCurrentPrecent();
            break;
        }
    } else if (loop < -1) {
        // Blends ease out: fast at first, settling into the list's pose.
        currentPrecent = std::sin(progress * std::numbers::pi_v<float> / 2.0f);
    } else {
        updateCurrentPrecent();
    }
    node->tweenTo(currentPrecent);
}

void Tween::updateCurrentPrecent()
{
    const int count = list->getLength();
    const float listFrames = static_cast<float>(list->getFrame());
    float position = static_cast<float>(noScaleListFrames) * currentPrecent;
    // Positions past the list wrap around it; nonsense positions start it over.
    if (!std::isfinite(position) || position < 0) {
        position = 0;
    } else if (position > listFrames && listFrames > 0) {
        position = std::fmod(position, listFrames);
    }

    // The key frame in hand serves positions after its start up to and including its end. For one
    // from 10 to 20, position 10 walks again and finds the same key frame, while 15 and 20 do not
    // walk.
    if (static_cast<float>(currentFrameEnd - currentFrameLength) >= position ||
        static_cast<float>(currentFrameEnd) < position) {
        nextFrameIndex = 0;
        currentFrameEnd = 0;
        int index = 0;
        do {
            index = nextFrameIndex;
            currentFrameLength = lengthOf(*list->getFrame(index));
            currentFrameEnd += currentFrameLength;
            nextFrameIndex = index + 1 == count ? 0 : index + 1;
        } while (static_cast<float>(currentFrameEnd) <= position);
        // A list played once holds its last key frame instead of heading back to the first.
        const bool once = loop == -1 || loop == -3;
        from->copy(*list->getFrame(index));
        to->copy(*list->getFrame(once && nextFrameIndex == 0 ? index : nextFrameIndex));
        node->betweenValue(*from, *to);
    }
    currentPrecent = 1.0f - (static_cast<float>(currentFrameEnd) - position) / static_cast<float>(currentFrameLength);
}

void Tween::remove()
{
    // Clearing the registry lets go of every tween in it, this one included, and that may be the
    // last reference; keep holds the tween until the function returns.
    engine::RefPtr<Tween> keep(this);
    stop();
    ProcessBase::remove();
    node = nullptr;
    list.reset();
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
