/*
 * Turns a bone's animated pose into the position, scale, skew and opacity of its picture. update
 * hands the bone's record and the values of its two nodes to follow, which adds them to the rest
 * pose, carries the sum through the parent's record and stores the result; showPose then swaps the
 * picture if its name changed, advances the turn and writes to the display. Children read their
 * parent's composed pose, so a parent has to be stepped before them. setTargetRotation picks the
 * goal and direction of a turn, which later steps work through.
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
    // A non-zero numerator over 0 gives infinity, whose arctangent is 90 degrees; 0 / 0 gives NaN.
    float angle = std::atan(numerator / denominator) * kRadiansToDegrees;
    return std::isnan(angle) ? 0.0f : angle;
}

std::uint8_t opacityOf(float alpha)
{
    // Clamped before narrowing: 300 becomes 255 instead of wrapping to 44.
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

// Has to succeed before the bone is used: the constructor leaves both nodes null, and update reads
// them unchecked.
bool Bone::init()
{
    node = engine::RefPtr<BaseNode>(BaseNode::create());
    tweenNode = engine::RefPtr<TweenNode>(TweenNode::create());
    return node && tweenNode;
}

void Bone::setNode(BaseNode* value)
{
    if (!value || value == node.get()) return;
    // Done while the old node is still held, as the assignment below may release the last
    // reference to it.
    node->handOver(*value);
    node = engine::RefPtr<BaseNode>(value);
    record->nodesReplaced = true;
}

void Bone::setTweenNode(TweenNode* value)
{
    if (!value || value == tweenNode.get()) return;
    tweenNode->handOver(*value);
    tweenNode = engine::RefPtr<TweenNode>(value);
    record->nodesReplaced = true;
}

void Bone::setParent(Bone* value)
{
    parent = value;
    record->parent = value ? value->record : nullptr;
}

void Bone::bindState(BoneState* storage)
{
    BoneState* target = storage ? storage : &own;
    // Moving a record onto itself could lose its string, so binding to the place in use does
    // nothing.
    if (target == record) return;
    *target = std::move(*record);
    record = target;
}

void Bone::setLockPosition(float x, float y, float skewX, float skewY)
{
    record->lockX = x;
    record->lockY = y;
    record->lockSkewX = skewX;
    record->lockSkewY = skewY;
}

// The picture, its name, the kept sprites and both nodes survive a reset.
void Bone::reset()
{
    BoneState& s = *record;
    s.targetRotation = s.currentRotation = s.rotationDirection = 0;
    s.rotationDone = false;
    flipX = flipY = false;
    s.color = engine::Color3B::white();
    flag = false;
    s.globalX = s.globalY = s.globalSkewX = s.globalSkewY = s.globalRotation = 0;
    s.lockX = s.lockY = s.lockSkewX = s.lockSkewY = 0;
    setParent(nullptr);
}

void Bone::update(float)
{
    follow(*record, node->getValues(), tweenNode->getValues(), *this);
}

void Bone::follow(BoneState& s, const BaseNode::Values& extra, const TweenNode::TweenValues& tween, Bone& bone)
{
    engine::Node* display = s.display.get();
    if (!tween.active || !tween.visible) {
        if (display && display->isVisible()) display->setVisible(false);
        return;
    }
    if (display && !display->isVisible()) display->setVisible(true);

    float x = extra.x + s.lockX + tween.x;
    float y = extra.y + s.lockY + tween.y;
    const float turn = extra.rotation + tween.rotation;
    s.globalRotation = turn;
    s.globalSkewX = turn + (extra.skewX + s.lockSkewX + tween.skewX);
    // Rotation enters the two skews with opposite signs: a pure turn of 30 gives 30 and -30, which
    // showPose turns into scales of 0.866 and the same skews.
    s.globalSkewY = extra.skewY + s.lockSkewY + tween.skewY - turn;

    if (const BoneState* parent = s.parent) {
        // The parent's x skew already holds its rotation, which therefore turns the child twice.
        const float angle = std::atan2(-y, x) +
                            (parent->globalSkewX + parent->globalRotation) * armature_math::kDegreesToRadians;
        // With a parent turned by 45 and not otherwise skewed, the added angle is 90, so a child
        // 10 to its right lands 10 below it.
        const float distance = std::sqrt(x * x + y * y);
        x = distance * std::cos(-angle) + parent->globalX;
        y = distance * std::sin(-angle) + parent->globalY;
        s.globalSkewX += parent->globalSkewX + parent->globalRotation;
        s.globalSkewY += parent->globalSkewY - parent->globalRotation;
    }
    s.globalX = x;
    s.globalY = y;
    showPose(s, tween, bone);
}

// Uses the globals already composed and does not check visibility. It also runs turn when the pose
// names a picture, so calling it beside update advances the angle by a second step.
void Bone::updateDisplay()
{
    showPose(*record, tweenNode->getValues(), *this);
}

void Bone::showPose(BoneState& s, const TweenNode::TweenValues& tween, Bone& bone)
{
    const std::string& picture = tween.img;
    if (!picture.empty()) {
        // The frame name is the text up to the first "." and two characters more, plus the last
        // character: one ".png" however often copies appended it. Compared in place, so a frame
        // that keeps its picture allocates nothing.
        const std::size_t dot = picture.find('.');
        // "arm.png.png" has its dot at 3, so keep is 6 and the name becomes "arm.pn" plus "g". A
        // name without a dot is used whole.
        const std::size_t keep = dot == std::string::npos ? picture.size() : std::min(dot + 3, picture.size());
        const bool withLast = keep < picture.size();
        const std::string& current = s.currentImage;
        const bool same = current.size() == keep + (withLast ? 1 : 0) &&
                          current.compare(0, keep, picture, 0, keep) == 0 &&
                          (!withLast || current.back() == picture.back());
        if (!same) bone.swapPicture(picture, keep, withLast);
        turn(s);
        if (s.display) {
            s.display->setRotation(static_cast<float>(s.currentRotation));
            s.display->setColor(s.color);
        }
    }
    // Read again here, since swapPicture may have put another sprite in the record.
    engine::Node* display = s.display.get();
    if (!display) return;

    display->setPosition(s.globalX, s.globalY);
    const float skewX = s.globalSkewX * kSkewToRadians;
    const float skewY = s.globalSkewY * kSkewToRadians;
    const float scaleX = std::cos(skewY) * tween.scaleX;
    const float scaleY = std::cos(skewX) * tween.scaleY;
    display->setScaleX(scaleX);
    display->setScaleY(scaleY);
    display->setSkewX(skewDegrees(std::sin(skewX) * tween.scaleY, scaleX));
    display->setSkewY(skewDegrees(std::sin(skewY) * tween.scaleX, scaleY));
    display->setOpacity(opacityOf(tween.alpha));
}

void Bone::swapPicture(const std::string& picture, std::size_t keep, bool withLast)
{
    std::string& current = record->currentImage;
    // Stored even if no sprite can be made: the old picture stays up and the missing frame is not
    // looked up again on every step.
    current.assign(picture, 0, keep);
    if (withLast) current.push_back(picture.back());
    engine::Node* display = getDisplay();
    engine::Node* holder = display ? display->getParent() : nullptr;
    if (!holder) return;
    engine::Node* sprite = pictureFor(current);
    if (!sprite || sprite == display) return;
    // The new picture takes the old one's place in the drawing order as well as its anchor.
    sprite->setAnchorPoint(display->getAnchorPoint());
    sprite->setVisible(display->isVisible());
    holder->addChild(sprite, display->getZOrder());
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
    // Failures are not kept, so a later swap to the same name asks the cache again.
    if (sprite) pictures.emplace_back(frameName, engine::RefPtr<engine::Node>(sprite));
    return sprite;
}

void Bone::turn(BoneState& s)
{
    if (s.currentRotation == s.targetRotation) {
        // Set on each step at rest, so clearRotationDone lasts only until the next one.
        s.rotationDone = true;
        return;
    }
    s.rotationDone = false;
    if (s.rotationDirection == 1) {
        s.currentRotation -= kTurnStep;
        // Stops an overshoot: from 10 to 0 the steps are 2, then -6, which becomes 0.
        if (s.currentRotation <= s.targetRotation) {
            s.currentRotation = s.targetRotation;
            s.rotationDone = true;
        }
    } else if (s.rotationDirection == 2) {
        s.currentRotation += kTurnStep;
        if (s.currentRotation >= s.targetRotation) {
            s.currentRotation = s.targetRotation;
            s.rotationDone = true;
        }
    }
}

void Bone::setTargetRotation(float degrees, bool smooth)
{
    if (!std::isfinite(degrees)) degrees = 0;
    if (degrees < 0) degrees += 360;
    const int target = armature_math::truncateToInt(degrees);
    BoneState& s = *record;
    int current = s.currentRotation;
    int aim = target;
    // Across the 0 / 360 seam the short way round is taken by moving one end by a whole turn.
    if (current < 180) {
        if ((current - target) + 360 < std::abs(target - current)) {
            s.rotationDirection = 1;
            // From 10 to 350 the way down is 20 against 340 up, so the count starts at 370 and
            // falls to 350.
            if (static_cast<float>(current) < degrees) s.currentRotation = current + 360;
        } else {
            s.rotationDirection = 2;
        }
    } else {
        if ((target - current) + 360 < std::abs(current - target)) {
            s.rotationDirection = 2;
            // From 350 to 10 the count rises to 370, so currentRotation can rest above 360.
            if (target < current) aim = target + 360;
        } else {
            s.rotationDirection = 1;
        }
    }
    s.targetRotation = aim;
    if (!smooth) {
        // Takes target rather than aim, so a jump from 350 to 10 ends at 10, not 370.
        s.currentRotation = target;
        s.targetRotation = target;
        s.rotationDirection = 0;
    }
}
