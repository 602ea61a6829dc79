/*
 * Composes one bone's pose each frame and pushes it into its sprite. update adds the animated,
 * extra and rest poses, folds in the parent's composed pose, stores the result in the global
 * fields and then calls updateDisplay, which swaps the picture, advances the turn by one step and
 * writes position, scales, skews and opacity. Children read those same global fields, so a parent
 * has to be updated before its children in a frame. setTargetRotation only sets the goal and
 * direction; turn does the moving.
 */
#include "armature/Bone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "armature/ArmatureMath.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace {
constexpr float kSkewToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// atan(numerator / denominator) in degrees; a 0 / 0 (a picture squashed flat) gives no skew.
float skewDegrees(float numerator, float denominator)
{
    // Over a zero denominator a nonzero numerator gives infinity, whose arctangent is 90 degrees.
    float angle = std::atan(numerator / denominator) * kRadiansToDegrees;
    return std::isnan(angle) ? 0.0f : angle;
}

std::uint8_t opacityOf(float alpha)
{
    // Clamped before narrowing, because 300 cast straight to 8 bits would wrap to 44.
    return static_cast<std::uint8_t>(std::clamp(armature_math::truncateToInt(alpha), 0, 255));
}
}  // namespace

Bone* Bone::create(bool flag)
{
    auto* bone = new Bone(flag);
    if (!bone->init()) {
        delete bone;
        return nullptr;
    }
    bone->autorelease();
    return bone;
}

Bone::Bone(bool boneFlag) : flag(boneFlag) {}

bool Bone::init()
{
    // update dereferences both poses unchecked, so a bone without them fails to initialise, and
    // both setters ignore null to keep that true.
    node = engine::RefPtr<BaseNode>(BaseNode::create());
    tweenNode = engine::RefPtr<TweenNode>(TweenNode::create());
    return node && tweenNode;
}

void Bone::setNode(BaseNode* value)
{
    if (value) node = engine::RefPtr<BaseNode>(value);
}

void Bone::setTweenNode(TweenNode* value)
{
    if (value) tweenNode = engine::RefPtr<TweenNode>(value);
}

void Bone::setLockPosition(float x, float y, float skewX, float skewY)
{
    lockX = x;
    lockY = y;
    lockSkewX = skewX;
    lockSkewY = skewY;
}

void Bone::reset()
{
    targetRotation = currentRotation = rotationDirection = 0;
    rotationDone = false;
    flipX = flipY = false;
    color = engine::Color3B::white();
    flag = false;
    globalX = globalY = globalSkewX = globalSkewY = globalRotation = 0;
    lockX = lockY = lockSkewX = lockSkewY = 0;
    parentX = parentY = parentSkewX = parentSkewY = parentRotation = 0;
    // From here the bone composes as a root until setParent is called again; parentName, the
    // display and the cached pictures stay.
    parent = nullptr;
}

void Bone::update(float)
{
    const TweenNode& tween = *tweenNode;
    if (!tween.getActive() || !tween.getVisible()) {
        if (display && display->isVisible()) display->setVisible(false);
        // The global fields keep their old values, so children of a hidden bone still follow its
        // last shown pose.
        return;
    }
    if (display && !display->isVisible()) display->setVisible(true);

    const BaseNode& extra = *node;
    float x = extra.getX() + lockX + tween.getX();
    float y = extra.getY() + lockY + tween.getY();
    const float turn = extra.getRotation() + tween.getRotation();
    // Holds only this bone's own turn; the parent's share is added to the skews below.
    globalRotation = turn;
    // Rotation enters the two skews with opposite signs: a plain turn of 30 becomes skews 30 and
    // -30.
    globalSkewX = turn + (extra.getSkewX() + lockSkewX + tween.getSkewX());
    globalSkewY = extra.getSkewY() + lockSkewY + tween.getSkewY() - turn;

    // The pointer holds no reference, so it must be cleared or replaced before the parent is
    // destroyed.
    if (parent) {
        parentX = parent->globalX;
        parentY = parent->globalY;
        parentSkewX = parent->globalSkewX;
        parentSkewY = parent->globalSkewY;
        parentRotation = parent->globalRotation;
        // The parent's x skew already holds its rotation, which therefore turns the child twice.
        const float angle = std::atan2(-y, x) + (parentSkewX + parentRotation) * armature_math::kDegreesToRadians;
        // A parent turned by 45 with no skew adds 45 + 45 = 90 degrees, so an offset of (10, 0)
        // lands at (0, -10) from the parent: positive angles turn clockwise with y up.
        const float distance = std::sqrt(x * x + y * y);
        x = distance * std::cos(-angle) + parentX;
        y = distance * std::sin(-angle) + parentY;
        globalSkewX += parentSkewX + parentRotation;
        globalSkewY += parentSkewY - parentRotation;
    }
    globalX = x;
    globalY = y;
    updateDisplay();
}

void Bone::updateDisplay()
{
    const TweenNode& tween = *tweenNode;
    const std::string& picture = tween.getImg();
    if (!picture.empty()) {
        // The frame name is the text up to the first "." and two characters more, plus the last
        // character: one ".png" however often copies appended it. Compared in place, so a frame
        // that keeps its picture allocates nothing.
        const std::size_t dot = picture.find('.');
        // "arm.png.png" keeps "arm.pn" and gains the last "g", giving "arm.png"; a name without a
        // dot is kept whole.
        const std::size_t keep = dot == std::string::npos ? picture.size() : std::min(dot + 3, picture.size());
        const bool withLast = keep < picture.size();
        const bool same = currentImage.size() == keep + (withLast ? 1 : 0) &&
                          currentImage.compare(0, keep, picture, 0, keep) == 0 &&
                          (!withLast || currentImage.back() == picture.back());
        if (!same) swapPicture(picture, keep, withLast);
        // Each call moves one step, so calling updateDisplay in addition to update makes the bone
        // turn faster.
        turn();
        if (display) {
            display->setRotation(static_cast<float>(currentRotation));
            display->setColor(color);
        }
    }
    if (!display) return;

    display->setPosition(globalX, globalY);
    const float skewX = globalSkewX * kSkewToRadians;
    const float skewY = globalSkewY * kSkewToRadians;
    // Each scale shrinks by the cosine of the other axis's skew, and the skews are then measured
    // against the shrunken scales. Skews of 30 and -30 at unit scale give both scales 0.866 and
    // return as 30 and -30.
    const float scaleX = std::cos(skewY) * tween.getScaleX();
    const float scaleY = std::cos(skewX) * tween.getScaleY();
    display->setScaleX(scaleX);
    display->setScaleY(scaleY);
    display->setSkewX(skewDegrees(std::sin(skewX) * tween.getScaleY(), scaleX));
    display->setSkewY(skewDegrees(std::sin(skewY) * tween.getScaleX(), scaleY));
    display->setOpacity(opacityOf(tween.getAlpha()));
}

void Bone::swapPicture(const std::string& picture, std::size_t keep, bool withLast)
{
    // Stored before the lookup, so a name without a sprite frame is not searched for again on each
    // frame; the old picture stays.
    currentImage.assign(picture, 0, keep);
    if (withLast) currentImage.push_back(picture.back());
    engine::Node* holder = display ? display->getParent() : nullptr;
    if (!holder) return;
    engine::Node* sprite = pictureFor(currentImage);
    if (!sprite || sprite == display.get()) return;
    // The new picture takes the old one's place in the drawing order as well as its anchor.
    sprite->setAnchorPoint(display->getAnchorPoint());
    sprite->setVisible(display->isVisible());
    holder->addChild(sprite, display->getZOrder());
    // The display reference keeps the old sprite alive until setDisplay replaces it.
    display->removeFromParent();
    setDisplay(sprite);
}

engine::Node* Bone::pictureFor(const std::string& frameName)
{
    for (const auto& [shown, sprite] : pictures) {
        if (shown == frameName) return sprite.get();
    }
    engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().spriteFrameByName(frameName);
    engine::Sprite* sprite = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (sprite) pictures.emplace_back(frameName, engine::RefPtr<engine::Node>(sprite));
    return sprite;
}

void Bone::turn()
{
    if (currentRotation == targetRotation) {
        rotationDone = true;
        return;
    }
    rotationDone = false;
    if (rotationDirection == 1) {
        // A step that passes the target is cut back to it: from 20 down to 0 the angle runs 12, 4,
        // 0.
        currentRotation -= kTurnStep;
        if (currentRotation <= targetRotation) {
            currentRotation = targetRotation;
            rotationDone = true;
        }
    } else if (rotationDirection == 2) {
        currentRotation += kTurnStep;
        if (currentRotation >= targetRotation) {
            currentRotation = targetRotation;
            rotationDone = true;
        }
    }
}

void Bone::setTargetRotation(float degrees, bool smooth)
{
    if (!std::isfinite(degrees)) degrees = 0;
    // One whole turn is added, so -90 becomes 270.
    if (degrees < 0) degrees += 360;
    const int target = armature_math::truncateToInt(degrees);
    int current = currentRotation;
    int aim = target;
    // Across the 0 / 360 seam the short way round is taken by moving one end by a whole turn.
    if (current < 180) {
        // From 10 to 350 the way down is 20 and the way up 340, so the current angle becomes 370
        // and counts down to 350.
        if ((current - target) + 360 < std::abs(target - current)) {
            rotationDirection = 1;
            if (static_cast<float>(current) < degrees) currentRotation = current + 360;
        } else {
            rotationDirection = 2;
        }
    } else {
        if ((target - current) + 360 < std::abs(current - target)) {
            rotationDirection = 2;
            // From 350 to 10 the goal becomes 370, and the stored angle stays at 370 on arrival.
            if (target < current) aim = target + 360;
        } else {
            rotationDirection = 1;
        }
    }
    targetRotation = aim;
    // With both ends equal, the next turn call reports the rotation as done.
    if (!smooth) {
        currentRotation = target;
        targetRotation = target;
        rotationDirection = 0;
    }
}
