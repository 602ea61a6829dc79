/*
 * Computes a pose in two steps: betweenValue() stores starts and changes, and tweenTo() later
 * derives the current values from them. The static forms work on a bare record; the members apply
 * them to the record `values` points at, either the node's own or storage bound from outside.
 * bindValues() and handOver() change that place without losing the pose.
 */
#include "armature/TweenNode.h"

namespace {
constexpr const char kPictureExtension[] = ".png";

bool endsWithExtension(const std::string& name)
{
    return name.ends_with(kPictureExtension);
}
}  // namespace

void TweenNode::reset()
{
    FrameNode::reset();
    TweenValues& pose = tween();
    // Starts at the identity with no change make a later tweenTo() give the identity for any
    // finite t.
    pose.startRotation = pose.startX = pose.startY = pose.startSkewX = pose.startSkewY = 0;
    pose.startScaleX = pose.startScaleY = 1;
    pose.startAlpha = 255;
    pose.changeRotation = pose.changeX = pose.changeY = pose.changeScaleX = pose.changeScaleY = 0;
    pose.changeSkewX = pose.changeSkewY = pose.changeAlpha = 0;
}

void TweenNode::bindValues(TweenValues* storage)
{
    TweenValues* target = storage ? storage : &own;
    if (target == values) return;
    *target = std::move(tween());
    // tween() reads through `values`, so it is switched after the move.
    values = target;
}

void TweenNode::handOver(TweenNode& successor)
{
    if (values == &own) return;
    // The place is noted before unbinding, which makes `values` point back at `own`. The successor
    // then moves its own pose into that place; this node keeps its pose.
    TweenValues& place = tween();
    bindValues(nullptr);
    successor.bindValues(&place);
}

void TweenNode::betweenValue(TweenValues& pose, const FrameNode& from, const FrameNode& to)
{
    pose.startRotation = from.getRotation();
    pose.startX = from.getX();
    pose.startY = from.getY();
    pose.startScaleX = from.getScaleX();
    pose.startScaleY = from.getScaleY();
    pose.startSkewX = from.getSkewX();
    pose.startSkewY = from.getSkewY();
    pose.startAlpha = from.getAlpha();

    // Replaying a movement copies this node into `from`, so appending blindly would grow the
    // name by one extension per replay.
    const std::string& picture = from.getImg();
    // An empty picture name leaves the pose's earlier picture in place.
    if (!picture.empty()) {
        pose.img.assign(picture);
        if (!endsWithExtension(pose.img)) pose.img.append(kPictureExtension);
    }

    pose.visible = from.getVisible() && to.getVisible();
    if (!to.getVisible()) {
        pose.changeRotation = pose.changeX = pose.changeY = pose.changeScaleX = pose.changeScaleY = 0;
        pose.changeSkewX = pose.changeSkewY = pose.changeAlpha = 0;
        return;
    }
    // Angles are plain numbers: from 350 to 10 the change is -340, not 20.
    pose.changeRotation = to.getRotation() - pose.startRotation;
    pose.changeX = to.getX() - pose.startX;
    pose.changeY = to.getY() - pose.startY;
    pose.changeScaleX = to.getScaleX() - pose.startScaleX;
    pose.changeScaleY = to.getScaleY() - pose.startScaleY;
    pose.changeSkewX = to.getSkewX() - pose.startSkewX;
    pose.changeSkewY = to.getSkewY() - pose.startSkewY;
    pose.changeAlpha = to.getAlpha() - pose.startAlpha;
}

// `t` is not clamped. At 0.25, alpha going from 255 to 0 reads 191.25.
void TweenNode::tweenTo(TweenValues& pose, float t)
{
    pose.rotation = pose.startRotation + t * pose.changeRotation;
    pose.x = pose.startX + t * pose.changeX;
    pose.y = pose.startY + t * pose.changeY;
    pose.scaleX = pose.startScaleX + t * pose.changeScaleX;
    pose.scaleY = pose.startScaleY + t * pose.changeScaleY;
    pose.skewX = pose.startSkewX + t * pose.changeSkewX;
    pose.skewY = pose.startSkewY + t * pose.changeSkewY;
    pose.alpha = pose.startAlpha + t * pose.changeAlpha;
}
