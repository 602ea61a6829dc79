#include "engine/core/TouchDispatcher.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate || hasDelegate(delegate)) return;
    Handler handler{delegate, priority, swallowsTouches, m_nextOrder++};
    auto position = std::lower_bound(m_handlers.begin(), m_handlers.end(), handler, [](const Handler& a, const Handler& b) {
        return a.priority < b.priority;
    });
    m_handlers.insert(position, std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    for (Handler& handler : m_handlers) {
        if (handler.delegate == delegate) handler.removed = true;
    }
    if (m_dispatching == 0) sweep();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const
{
    return std::any_of(m_handlers.begin(), m_handlers.end(),
                       [delegate](const Handler& h) { return !h.removed && h.delegate == delegate; });
}

void TouchDispatcher::removeAllDelegates()
{
    for (Handler& handler : m_handlers) handler.removed = true;
    if (m_dispatching == 0) sweep();
}

Touch* TouchDispatcher::findTouch(int id)
{
    for (auto& touch : m_touches) {
        if (touch->getId() == id) return touch.get();
    }
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 point)
{
    if (!m_enabled) return;
    if (findTouch(id)) finish(id, point, true);
    m_touches.push_back(std::make_unique<Touch>(id, point));
    Touch* touch = m_touches.back().get();
    ++m_dispatching;
    // Walk a snapshot: handlers may come and go while they are called.
    std::vector<TouchDelegate*> order;
    for (const Handler& handler : m_handlers) order.push_back(handler.delegate);
    for (TouchDelegate* delegate : order) {
        auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                               [delegate](const Handler& h) { return h.delegate == delegate && !h.removed; });
        if (it == m_handlers.end()) continue;
        bool swallows = it->swallows;
        if (delegate->touchBegan(touch)) {
            auto again = std::find_if(m_handlers.begin(), m_handlers.end(),
                                      [delegate](const Handler& h) { return h.delegate == delegate && !h.removed; });
            if (again != m_handlers.end()) again->claimed.push_back(id);
            if (swallows) break;
        }
    }
    --m_dispatching;
    if (m_dispatching == 0) sweep();
}

void TouchDispatcher::touchMoved(int id, Vec2 point)
{
    if (!m_enabled) return;
    Touch* touch = findTouch(id);
    if (!touch) return;
    touch->moveTo(point);
    ++m_dispatching;
    std::vector<TouchDelegate*> owners;
    for (const Handler& handler : m_handlers) {
        if (!handler.removed && std::count(handler.claimed.begin(), handler.claimed.end(), id)) owners.push_back(handler.delegate);
    }
    for (TouchDelegate* delegate : owners) {
        if (hasDelegate(delegate)) delegate->touchMoved(touch);
    }
    --m_dispatching;
    if (m_dispatching == 0) sweep();
}

void TouchDispatcher::touchEnded(int id, Vec2 point)
{
    if (m_enabled) finish(id, point, false);
}

void TouchDispatcher::touchCancelled(int id, Vec2 point)
{
    if (m_enabled) finish(id, point, true);
}

void TouchDispatcher::finish(int id, Vec2 point, bool cancelled)
{
    auto found = std::find_if(m_touches.begin(), m_touches.end(), [id](const auto& t) { return t->getId() == id; });
    if (found == m_touches.end()) return;
    std::unique_ptr<Touch> touch = std::move(*found);
    m_touches.erase(found);
    touch->moveTo(point);
    ++m_dispatching;
    std::vector<TouchDelegate*> owners;
    for (Handler& handler : m_handlers) {
        auto claim = std::find(handler.claimed.begin(), handler.claimed.end(), id);
        if (claim == handler.claimed.end()) continue;
        handler.claimed.erase(claim);
        if (!handler.removed) owners.push_back(handler.delegate);
    }
    for (TouchDelegate* delegate : owners) {
        if (!hasDelegate(delegate)) continue;
        if (cancelled) {
            delegate->touchCancelled(touch.get());
        } else {
            delegate->touchEnded(touch.get());
        }
    }
    --m_dispatching;
    if (m_dispatching == 0) sweep();
}

void TouchDispatcher::sweep()
{
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.removed; }),
                     m_handlers.end());
}

}  // namespace engine
