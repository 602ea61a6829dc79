/*
 * Builds flat marks out of solid colour layers and text out of labels, and hands each to the
 * parent node it decorates. Outlines and crosses are made only of addQuad() calls, so its skipping
 * of empty rectangles holds for them too.
 */
#include "Marks.h"

#include "engine/nodes/LayerColor.h"

namespace preview {

void addQuad(engine::Node* parent, const engine::Rect& rect, engine::Color4B color, int z)
{
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    engine::LayerColor* quad = engine::LayerColor::create(color, rect.size.width, rect.size.height);
    if (!quad) return;
    quad->setPosition(rect.origin);
    parent->addChild(quad, z);
}

void addOutline(engine::Node* parent, const engine::Rect& rect, float width, engine::Color4B color, int z)
{
    const float x = rect.minX(), y = rect.minY(), w = rect.size.width, h = rect.size.height;
    addQuad(parent, {x, y, w, width}, color, z);
    addQuad(parent, {x, y + h - width, w, width}, color, z);
    // The side bars stop short of the top and bottom ones, so a translucent colour is not blended
    // twice in the corners. With width 2, a rect 10 high gets sides 6 high, and one 4 high gets
    // none.
    addQuad(parent, {x, y + width, width, h - 2 * width}, color, z);
    addQuad(parent, {x + w - width, y + width, width, h - 2 * width}, color, z);
}

void addCross(engine::Node* parent, engine::Vec2 point, float arm, engine::Color4B color, int z)
{
    addQuad(parent, {point.x - arm, point.y - 0.5f, 2 * arm, 1}, color, z);
    addQuad(parent, {point.x - 0.5f, point.y - arm, 1, 2 * arm}, color, z);
}

engine::Label* addText(engine::Node* parent, const std::string& text, engine::Vec2 point, engine::Vec2 anchor,
                       float fontSize, engine::Color3B color, int z)
{
    engine::Label* label = engine::Label::create(text, "arial", fontSize);
    if (!label || !label->getTexture()) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(point);
    label->setColor(color);
    parent->addChild(label, z);
    return label;
}

}  // namespace preview
