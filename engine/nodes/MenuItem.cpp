#include "engine/nodes/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create()
{
    return createAutoreleased<MenuItem>();
}

bool MenuItem::init()
{
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void MenuItem::activate()
{
    if (!m_enabled || !m_callback) return;
    RefPtr<MenuItem> keep(this);
    // A copy: the callback may give the item a new callback while it runs.
    Callback callback = m_callback;
    callback(this);
}

void MenuItem::selected()
{
    m_selected = true;
}

void MenuItem::unselected()
{
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool MenuItem::containsWorldPoint(Vec2 point) const
{
    Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(point));
}

}  // namespace engine
