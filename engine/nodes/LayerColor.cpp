/*
 * Paints a layer's content rectangle in a single colour. The Color4B is split on the way in, its
 * RGB going to the node's colour and its alpha to the opacity, and draw joins them again on each
 * call, so a later change of colour, opacity or content size shows at the next draw.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create()
{
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(Color4B color)
{
    Size size = Director::instance().getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height)
{
    auto* layer = new LayerColor;
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init()
{
    Size size = Director::instance().getWinSize();
    return initWithColor({0, 0, 0, 0}, size.width, size.height);
}

bool LayerColor::initWithColor(Color4B color, float width, float height)
{
    if (!Layer::init()) return false;
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& m)
{
    Color3B tint = getColor();
    Color4B color{tint.r, tint.g, tint.b, getOpacity()};
    Size size = getContentSize();
    // The corners run bottom left, bottom right, top left, top right, row by row and not around
    // the edge.
    Vertex quad[4] = {
        {m.apply({0, 0}), color},
        {m.apply({size.width, 0}), color},
        {m.apply({0, size.height}), color},
        {m.apply({size.width, size.height}), color},
    };
    renderer.drawQuad(nullptr, m_blend, quad);
}

}  // namespace engine
