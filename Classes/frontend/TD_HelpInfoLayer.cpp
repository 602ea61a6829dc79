/*
 * Counts fingers to recognise a one-finger swipe and slides the strip once it lifts. touchesBegan
 * notes the finger and its start, touchesEnded starts the slide, and moveEnd, its callback, starts
 * a second one back into range. Figures are both children and members of one of two lists, so that
 * enemies and turrets can be cleared separately.
 */
#include "frontend/TD_HelpInfoLayer.h"

#include <algorithm>

#include "data/TD_Animation.h"
#include "engine/core/Director.h"

TD_HelpInfoLayer* TD_HelpInfoLayer::create()
{
    return engine::createAutoreleased<TD_HelpInfoLayer>();
}

bool TD_HelpInfoLayer::init()
{
    if (!engine::Layer::init()) return false;
    setTouchAllAtOnce(true);
    setTouchEnabled(true);
    return true;
}

void TD_HelpInfoLayer::addEnemy(Armature* figure)
{
    addFigure(enemies, figure);
}

void TD_HelpInfoLayer::addTurret(Armature* figure)
{
    addFigure(turrets, figure);
}

void TD_HelpInfoLayer::addFigure(engine::RefVector<Armature>& list, Armature* figure)
{
    if (!figure) return;
    list.pushBack(figure);
    addChild(figure);
}

void TD_HelpInfoLayer::clearEnemyData()
{
    clearFigures(enemies);
}

void TD_HelpInfoLayer::clearTurretData()
{
    clearFigures(turrets);
}

void TD_HelpInfoLayer::clearFigures(engine::RefVector<Armature>& list)
{
    for (Armature* figure : list) {
        figure->removeFromParent(false);
        figure->remove();
    }
    // Emptied last, so that the list still holds each figure after its parent has dropped it.
    list.clear();
}

void TD_HelpInfoLayer::touchesBegan(const std::vector<engine::Touch*>& touches)
{
    fingersDown += static_cast<int>(touches.size());
    dragging = fingersDown == 1;
    if (!dragging) return;
    dragFinger = touches.front()->getId();
    touchStart = touches.front()->getLocation();
}

void TD_HelpInfoLayer::touchesEnded(const std::vector<engine::Touch*>& touches)
{
    // Decided before liftFingers, which resets dragging.
    const bool swipe = dragging && touches.size() == 1 && touches.front()->getId() == dragFinger;
    liftFingers(touches);
    if (!swipe) return;
    const float dx = touches.front()->getLocation().x - touchStart.x;
    // Ends a slide or spring back still under way, which would otherwise add to the new move.
    stopAllActions();
    TD_Animation::moveBy(this, this, kSlideTime, {2 * dx, 0}, &TD_HelpInfoLayer::moveEnd, nullptr, false, false);
}

void TD_HelpInfoLayer::touchesCancelled(const std::vector<engine::Touch*>& touches)
{
    liftFingers(touches);
}

void TD_HelpInfoLayer::liftFingers(const std::vector<engine::Touch*>& touches)
{
    // Held at 0, since a negative count would keep the next single finger from counting as 1.
    fingersDown = std::max(0, fingersDown - static_cast<int>(touches.size()));
    dragging = false;
}

void TD_HelpInfoLayer::moveEnd(engine::Ref*)
{
    const float w = engine::Director::instance().getVisibleSize().width;
    const float lowest = w - getContentSize().width + kEndMargin;
    // A strip 1000 wide on a screen of 800 has lowest = -75, so x stays in -75..0. For a short
    // strip lowest is positive, and the outer min still gives 0.
    const float x = std::min(std::max(getPositionX(), lowest), 0.0f);
    TD_Animation::moveTo(this, this, kSlideTime, {x, getPositionY()}, nullptr, nullptr, false, false);
}
