#pragma once
// A layer of menu items that tracks one finger. A touch that begins on an item (visible and
// enabled, in a menu that is enabled and shown with all its ancestors) is claimed: the item is
// selected; moving off unselects it and moving onto another item selects that one; lifting the
// finger unselects the item under it and activates it; a cancelled touch only unselects.
// Menus listen at priority -128 and swallow the touches they claim.
//
// A menu's position is its origin: it starts at the centre of the visible area, items are placed
// relative to it, and its anchor point stays (0, 0).
#include <initializer_list>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    static Menu* create();
    // Null items are skipped.
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const RefVector<MenuItem>& items);
    Menu();
    bool init() override;

    // A disabled menu claims no touch; disabling it, or switching its touch off, drops the touch
    // it tracks and unselects the item.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setTouchEnabled(bool enabled) override;
    // Keeps swallowing as it is.
    void setTouchPriority(int priority) { setTouchMode(priority, isSwallowingTouches()); }
    // The item under the tracked finger, if any.
    MenuItem* getSelectedItem() const { return m_selectedItem.get(); }

    void setAnchorPoint(Vec2) override {}
    // Reach every item too (and through it its pictures), so fading a menu fades its buttons.
    void setOpacity(std::uint8_t opacity) override;
    void setColor(Color3B color) override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void onExit() override;

protected:
    // The topmost visible, enabled item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    void childrenChanged() override;

private:
    bool isTracking(const Touch* touch) const { return m_tracking && touch->getId() == m_touchId; }
    void select(MenuItem* item);
    // Forgets the tracked touch, unselecting its item.
    void stopTracking();

    RefPtr<MenuItem> m_selectedItem;
    int m_touchId = 0;
    bool m_tracking = false;
    bool m_enabled = true;
};

}  // namespace engine
