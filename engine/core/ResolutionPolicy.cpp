/*
 * Derives the mapping between design points and frame pixels from the two sizes and the policy.
 * Nothing is cached, so a changed size or policy takes effect on the next call.
 */
#include "engine/core/ResolutionPolicy.h"

#include <algorithm>

namespace engine {

namespace {
float axisScale(float frame, float design)
{
    // A design size of zero gives a scale of 1 instead of a division by zero.
    return design > 0 ? frame / design : 1.0f;
}
}  // namespace

float ViewGeometry::scaleX() const
{
    float sx = axisScale(frameSize.width, designSize.width);
    if (policy == ResolutionPolicy::ExactFit) return sx;
    // Frame 1024x768 with design 800x480 gives factors 1.28 and 1.6; NoBorder uses 1.6 on both
    // axes.
    return std::max(sx, axisScale(frameSize.height, designSize.height));
}

float ViewGeometry::scaleY() const
{
    float sy = axisScale(frameSize.height, designSize.height);
    if (policy == ResolutionPolicy::ExactFit) return sy;
    return std::max(sy, axisScale(frameSize.width, designSize.width));
}

Size ViewGeometry::visibleSize() const
{
    if (policy == ResolutionPolicy::ExactFit) return designSize;
    return {frameSize.width / scaleX(), frameSize.height / scaleY()};
}

Vec2 ViewGeometry::visibleOrigin() const
{
    Size visible = visibleSize();
    // With those sizes 640x480 is visible, so the origin is (80, 0).
    return {(designSize.width - visible.width) * 0.5f, (designSize.height - visible.height) * 0.5f};
}

Vec2 ViewGeometry::frameToDesign(Vec2 p) const
{
    // The design area is centred in the frame.
    float offsetX = (frameSize.width - designSize.width * scaleX()) * 0.5f;
    // An offset is negative on an axis that is cut: (1024 - 800 * 1.6) / 2 = -128.
    float offsetY = (frameSize.height - designSize.height * scaleY()) * 0.5f;
    float x = (p.x - offsetX) / scaleX();
    float yDown = (p.y - offsetY) / scaleY();
    return {x, designSize.height - yDown};
}

Vec2 ViewGeometry::designToFrame(Vec2 p) const
{
    float offsetX = (frameSize.width - designSize.width * scaleX()) * 0.5f;
    float offsetY = (frameSize.height - designSize.height * scaleY()) * 0.5f;
    return {p.x * scaleX() + offsetX, (designSize.height - p.y) * scaleY() + offsetY};
}

}  // namespace engine
