#pragma once
// A touchable entry of a Menu. The menu calls selected() when a finger comes onto the item,
// unselected() when the finger leaves or lifts, and activate() when it lifts on the item.
// Subclasses extend these hooks and call the base version.
#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    // An item without a callback.
    static MenuItem* create();
    template <class T>
    static MenuItem* create(T* target, void (T::*callback)(Ref* sender))
    {
        MenuItem* item = create();
        if (item) item->setTarget(target, callback);
        return item;
    }
    // Anchor in the middle.
    bool init() override;

    // The target is not retained: it usually owns the menu, which owns the item. A null target or
    // member leaves the item without a callback.
    template <class T>
    void setTarget(T* target, void (T::*callback)(Ref* sender))
    {
        if (target && callback) {
            setCallback([target, callback](Ref* sender) { (target->*callback)(sender); });
        } else {
            setCallback(nullptr);
        }
    }
    void setCallback(Callback callback) { m_callback = std::move(callback); }

    // Calls the callback with this item as the sender, if the item is enabled. The item lives
    // until the call returns, also when the callback removes it.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }

    // The item's area in its parent's coordinates.
    Rect rect() const { return boundingBox(); }
    // Whether the point, in world coordinates, lies on the item's content (through its whole
    // transform: a scaled or turned item is hit where it is drawn).
    bool containsWorldPoint(Vec2 point) const;

private:
    Callback m_callback;
    bool m_enabled = true;
    bool m_selected = false;
};

}  // namespace engine
