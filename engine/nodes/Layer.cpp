/*
 * A window-sized node that can listen for touches and keys. The setters store the wanted settings,
 * and the layer is registered with the director's dispatchers only while it is running: onEnter
 * registers what is enabled, onExit removes it, and a setter called in between applies its change
 * at once.
 */
#include "engine/nodes/Layer.h"

#include "engine/core/Director.h"
#include "engine/core/TouchDispatcher.h"

namespace engine {

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

Layer::Layer()
{
    setIgnoreAnchorForPosition(true);
    Node::setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init()
{
    setContentSize(Director::instance().getWinSize());
    return true;
}

void Layer::registerTouch()
{
    // The dispatcher ignores a delegate it already has, so new settings only take effect after
    // removal. Registering again also puts the layer ahead of others of equal priority and drops
    // its claims on touches in progress.
    unregisterTouch();
    auto& dispatcher = Director::instance().getTouchDispatcher();
    if (m_touchAllAtOnce) {
        dispatcher.addMultiTouchDelegate(this, m_touchPriority);
    } else {
        dispatcher.addDelegate(this, m_touchPriority, m_swallowsTouches);
    }
}

void Layer::unregisterTouch()
{
    auto& dispatcher = Director::instance().getTouchDispatcher();
    // Removed from both lists, since m_touchAllAtOnce may have changed since registration.
    dispatcher.removeDelegate(this);
    dispatcher.removeMultiTouchDelegate(this);
}

void Layer::setTouchEnabled(bool enabled)
{
    if (m_touchEnabled == enabled) return;
    m_touchEnabled = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerTouch();
    } else {
        unregisterTouch();
    }
}

void Layer::setTouchMode(int priority, bool swallows)
{
    m_touchPriority = priority;
    m_swallowsTouches = swallows;
    if (m_touchEnabled && isRunning()) registerTouch();
}

void Layer::setTouchAllAtOnce(bool allAtOnce)
{
    m_touchAllAtOnce = allAtOnce;
    if (m_touchEnabled && isRunning()) registerTouch();
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (m_keypadEnabled == enabled) return;
    m_keypadEnabled = enabled;
    if (!isRunning()) return;
    auto& keypad = Director::instance().getKeypadDispatcher();
    if (enabled) {
        keypad.addDelegate(this);
    } else {
        keypad.removeDelegate(this);
    }
}

bool Layer::touchBegan(Touch*)
{
    return false;
}

void Layer::touchesBegan(const std::vector<Touch*>&) {}

void Layer::onEnter()
{
    // Done before Node::onEnter, so delegates of equal priority that register during that call
    // come ahead of this layer.
    if (m_touchEnabled) registerTouch();
    if (m_keypadEnabled) Director::instance().getKeypadDispatcher().addDelegate(this);
    Node::onEnter();
}

void Layer::onExit()
{
    unregisterTouch();
    Director::instance().getKeypadDispatcher().removeDelegate(this);
    Node::onExit();
}

}  // namespace engine
