/*
 * Asks the Director for the visible area at each call, keeping no copy, and builds the dimmed page
 * background from it.
 */
#include "data/TD_Screen.h"

#include "engine/core/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"

engine::Size TD_Screen::visibleSize()
{
    return engine::Director::instance().getVisibleSize();
}

engine::Vec2 TD_Screen::visibleOrigin()
{
    return engine::Director::instance().getVisibleOrigin();
}

engine::Vec2 TD_Screen::visibleCentre()
{
    const engine::Size size = visibleSize();
    const engine::Vec2 origin = visibleOrigin();
    // The visible area need not start at 0: an origin x of 20 and a width of 400 give 220.
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

engine::LayerColor* TD_Screen::createDimmer()
{
    const engine::Size size = visibleSize();
    return engine::LayerColor::create(engine::Color4B{0, 0, 0, kDimmerAlpha}, size.width, size.height);
}

engine::Layer* TD_Screen::createOverlay()
{
    engine::Layer* overlay = engine::Layer::create();
    overlay->addChild(createDimmer());
    return overlay;
}
