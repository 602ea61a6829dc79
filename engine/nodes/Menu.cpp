/*
 * Follows one finger across the menu and turns its path into hook calls on the items. touchBegan
 * claims the touch and records its id; the later handlers ignore other ids, and select moves the
 * selection as the finger travels. m_tracking can stay true with no item selected, so a finger
 * that slid off may come back onto an item.
 */
#include "engine/nodes/Menu.h"

#include "engine/core/Director.h"

namespace engine {

Menu* Menu::create()
{
    return createAutoreleased<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    Menu* menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

Menu* Menu::createWithArray(const RefVector<MenuItem>& items)
{
    Menu* menu = create();
    if (!menu) return nullptr;
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

// The base version is called by name because the menu's own setAnchorPoint does nothing.
Menu::Menu()
{
    // Items sit around the origin, so the menu scales and turns about it.
    Node::setAnchorPoint(Vec2());
}

bool Menu::init()
{
    if (!Layer::init()) return false;
    Director& director = Director::instance();
    Size visible = director.getVisibleSize();
    setPosition(director.getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2));
    // The mode is set before touch is enabled, so that any registration already uses the menu's
    // priority and swallowing.
    setTouchMode(kDefaultTouchPriority, true);
    setTouchEnabled(true);
    return true;
}

void Menu::setOpacity(std::uint8_t opacity)
{
    Layer::setOpacity(opacity);
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) item->setOpacity(opacity);
    }
}

void Menu::setColor(Color3B color)
{
    Layer::setColor(color);
    for (Node* child : getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child)) item->setColor(color);
    }
}

void Menu::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) stopTracking();
}

void Menu::setTouchEnabled(bool enabled)
{
    // Switched off, the dispatcher sends no end for the tracked touch.
    if (!enabled) stopTracking();
    Layer::setTouchEnabled(enabled);
}

// Walks the children from the back because getChildren is sorted in drawing order: of two
// overlapping items with z orders 0 and 1, the one with 1 wins.
MenuItem* Menu::itemForTouch(Touch* touch) const
{
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item)
{
    if (item == m_selectedItem.get()) return;
    // The hooks are the game's: they may remove the menu or the item.
    RefPtr<Menu> keep(this);
    // The new item is stored before the hooks run, so getSelectedItem already gives it. Sliding
    // from A to B calls A's unselected first, then B's selected.
    RefPtr<MenuItem> previous = m_selectedItem;
    m_selectedItem = RefPtr<MenuItem>(item);
    if (previous) previous->unselected();
    if (item) item->selected();
}

bool Menu::touchBegan(Touch* touch)
{
    if (m_tracking || !m_enabled || !isRunning()) return false;
    // itemForTouch checks only the item's own visibility, so a hidden menu or ancestor has to be
    // ruled out here.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    m_tracking = true;
    m_touchId = touch->getId();
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    if (isTracking(touch)) select(itemForTouch(touch));
}

void Menu::touchEnded(Touch* touch)
{
    if (!isTracking(touch)) return;
    // The tracking state is cleared before any hook or callback runs, so the callback finds the
    // menu idle.
    m_tracking = false;
    RefPtr<Menu> keep(this);
    RefPtr<MenuItem> item = m_selectedItem;
    m_selectedItem.reset();
    if (!item) return;
    // The lift point is tested afresh, and before unselected runs, since that hook may change the
    // item.
    bool endsOnItem = itemForTouch(touch) == item.get();
    item->unselected();
    if (endsOnItem) item->activate();
}

void Menu::touchCancelled(Touch* touch)
{
    if (isTracking(touch)) stopTracking();
}

void Menu::stopTracking()
{
    m_tracking = false;
    RefPtr<MenuItem> item = m_selectedItem;
    m_selectedItem.reset();
    if (item) item->unselected();
}

void Menu::onExit()
{
    stopTracking();
    Layer::onExit();
}

// Works because removal clears the child's parent before it calls this.
void Menu::childrenChanged()
{
    // An item taken out of the menu stops being tracked.
    if (m_selectedItem && m_selectedItem->getParent() != this) stopTracking();
}

}  // namespace engine
