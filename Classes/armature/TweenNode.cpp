/*
 * Splits a move between two key frames into an aim and a step. betweenValue stores starts and
 * changes and sets picture and visibility at once; tweenTo then works out each pose from the
 * start, not from the previous pose, so repeated steps do not add up errors.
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
    startRotation = startX = startY = startSkewX = startSkewY = 0;
    // Scale 1 and alpha 255 with no change, so a tweenTo before the next betweenValue gives an
    // unscaled, opaque pose.
    startScaleX = startScaleY = 1;
    startAlpha = 255;
    changeRotation = changeX = changeY = changeScaleX = changeScaleY = 0;
    changeSkewX = changeSkewY = changeAlpha = 0;
}

void TweenNode::betweenValue(const FrameNode& from, const FrameNode& to)
{
    startRotation = from.getRotation();
    startX = from.getX();
    startY = from.getY();
    startScaleX = from.getScaleX();
    startScaleY = from.getScaleY();
    startSkewX = from.getSkewX();
    startSkewY = from.getSkewY();
    startAlpha = from.getAlpha();

    // Replaying a movement copies this node into `from`, so appending blindly would grow the
    // name by one extension per replay.
    const std::string& picture = from.getImg();
    // A key frame without a picture leaves the picture set earlier in place.
    if (!picture.empty()) {
        img.assign(picture);
        if (!endsWithExtension(img)) img.append(kPictureExtension);
    }

    visible = from.getVisible() && to.getVisible();
    if (!to.getVisible()) {
        changeRotation = changeX = changeY = changeScaleX = changeScaleY = 0;
        changeSkewX = changeSkewY = changeAlpha = 0;
        return;
    }
    // Plain differences: a turn from 350 to 10 changes by -340 and passes 180 halfway, not 0.
    changeRotation = to.getRotation() - startRotation;
    changeX = to.getX() - startX;
    changeY = to.getY() - startY;
    changeScaleX = to.getScaleX() - startScaleX;
    changeScaleY = to.getScaleY() - startScaleY;
    changeSkewX = to.getSkewX() - startSkewX;
    changeSkewY = to.getSkewY() - startSkewY;
    changeAlpha = to.getAlpha() - startAlpha;
}

void TweenNode::tweenTo(float t)
{
    // t is not clamped, so 1.5 goes half the distance beyond `to`.
    rotation = startRotation + t * changeRotation;
    x = startX + t * changeX;
    y = startY + t * changeY;
    scaleX = startScaleX + t * changeScaleX;
    scaleY = startScaleY + t * changeScaleY;
    skewX = startSkewX + t * changeSkewX;
    skewY = startSkewY + t * changeSkewY;
    alpha = startAlpha + t * changeAlpha;
}
