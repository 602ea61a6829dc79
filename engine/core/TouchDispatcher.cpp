/*
 * Routes finger events to two lists of delegates kept in priority order, and remembers in
 * m_touches which fingers are down. A new touch goes through offer, which records claims in the
 * handlers; later moves and ends go through deliverToOwners to the claimants. At the end of each
 * event deliverAllAtOnce hands the touches no swallowing delegate took to the multi-touch
 * delegates. Callbacks may add or remove delegates or feed in further events, so m_dispatching
 * counts nested dispatches, removal only marks an entry, and sweep erases marked entries when the
 * count is back at zero.
 */
#include "engine/core/TouchDispatcher.h"

#include <algorithm>

namespace engine {

// A second registration is ignored, so a new priority or swallow setting needs removeDelegate
// first. lower_bound finds the first entry whose priority is not lower, which puts the newcomer
// ahead of its equals: with priorities 0, 0, 5 a new 0 goes to index 0 and a new 5 to index 2.
void TouchDispatcher::addDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches)
{
    if (!delegate || hasDelegate(delegate)) return;
    Handler handler{delegate, priority, swallowsTouches, m_nextOrder++};
    auto position = std::lower_bound(m_handlers.begin(), m_handlers.end(), handler,
                                     [](const Handler& a, const Handler& b) { return a.priority < b.priority; });
    m_handlers.insert(position, std::move(handler));
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate)
{
    // The mark takes effect at once, because every lookup skips removed entries. Claims stay with
    // the marked entry, so a delegate added again starts with none and hears no more of the
    // touches it had claimed.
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

void TouchDispatcher::addMultiTouchDelegate(MultiTouchDelegate* delegate, int priority)
{
    if (!delegate || hasMultiTouchDelegate(delegate)) return;
    MultiHandler handler{delegate, priority};
    auto position = std::lower_bound(
        m_multiHandlers.begin(), m_multiHandlers.end(), handler,
        [](const MultiHandler& a, const MultiHandler& b) { return a.priority < b.priority; });
    m_multiHandlers.insert(position, handler);
}

void TouchDispatcher::removeMultiTouchDelegate(MultiTouchDelegate* delegate)
{
    for (MultiHandler& handler : m_multiHandlers) {
        if (handler.delegate == delegate) handler.removed = true;
    }
    if (m_dispatching == 0) sweep();
}

bool TouchDispatcher::hasMultiTouchDelegate(const MultiTouchDelegate* delegate) const
{
    return std::any_of(m_multiHandlers.begin(), m_multiHandlers.end(),
                       [delegate](const MultiHandler& h) { return !h.removed && h.delegate == delegate; });
}

void TouchDispatcher::removeAllDelegates()
{
    for (Handler& handler : m_handlers) handler.removed = true;
    for (MultiHandler& handler : m_multiHandlers) handler.removed = true;
    if (m_dispatching == 0) sweep();
}

TouchDispatcher::ActiveTouch* TouchDispatcher::findTouch(int id)
{
    for (ActiveTouch& active : m_touches) {
        if (active.touch->getId() == id) return &active;
    }
    return nullptr;
}

bool TouchDispatcher::offer(Touch* touch)
{
    // Walk a snapshot: handlers may come and go while they are called.
    std::vector<TouchDelegate*> order;
    // The snapshot is taken per touch: a delegate added by a callback misses this touch but can be
    // offered the next one of the same event.
    for (const Handler& handler : m_handlers) order.push_back(handler.delegate);
    for (TouchDelegate* delegate : order) {
        // The pointer from the snapshot is only compared until a live entry is found, since an
        // earlier callback may have unregistered the delegate and destroyed it.
        auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                               [delegate](const Handler& h) { return h.delegate == delegate && !h.removed; });
        if (it == m_handlers.end()) continue;
        // Copied before the call, because touchBegan may add handlers and so invalidate the
        // iterator.
        bool swallows = it->swallows;
        if (delegate->touchBegan(touch)) {
            // Looked up again for the same reason. A delegate that unregisters itself and still
            // returns true gets no claim, but its swallowing still counts. Without swallowing the
            // walk goes on, so one touch can have several owners.
            auto again = std::find_if(m_handlers.begin(), m_handlers.end(),
                                      [delegate](const Handler& h) { return h.delegate == delegate && !h.removed; });
            if (again != m_handlers.end()) again->claimed.push_back(touch->getId());
            if (swallows) return true;
        }
    }
    return false;
}

void TouchDispatcher::deliverToOwners(Touch* touch, Phase phase)
{
    const int id = touch->getId();
    std::vector<TouchDelegate*> owners;
    // Owners are collected before any callback runs, so the loop never walks a list that is being
    // changed. On an end or a cancel the claim is dropped here, even from a removed handler, so
    // that a later touch with the same id does not reach an old owner.
    for (Handler& handler : m_handlers) {
        auto claim = std::find(handler.claimed.begin(), handler.claimed.end(), id);
        if (claim == handler.claimed.end()) continue;
        if (phase != Phase::Moved) handler.claimed.erase(claim);
        if (!handler.removed) owners.push_back(handler.delegate);
    }
    for (TouchDelegate* delegate : owners) {
        if (!hasDelegate(delegate)) continue;
        switch (phase) {
        case Phase::Moved: delegate->touchMoved(touch); break;
        case Phase::Ended: delegate->touchEnded(touch); break;
        case Phase::Cancelled: delegate->touchCancelled(touch); break;
        case Phase::Began: break;
        }
    }
}

// Sends each delegate one call with the whole set. The order is copied here, after the one-touch
// callbacks of the event, so a multi-touch delegate they added is included, while one removed
// during this walk is skipped.
void TouchDispatcher::deliverAllAtOnce(const std::vector<std::shared_ptr<Touch>>& touches, Phase phase)
{
    if (touches.empty()) return;
    std::vector<Touch*> set;
    for (const auto& touch : touches) set.push_back(touch.get());
    std::vector<MultiTouchDelegate*> order;
    for (const MultiHandler& handler : m_multiHandlers) order.push_back(handler.delegate);
    for (MultiTouchDelegate* delegate : order) {
        if (!hasMultiTouchDelegate(delegate)) continue;
        switch (phase) {
        case Phase::Began: delegate->touchesBegan(set); break;
        case Phase::Moved: delegate->touchesMoved(set); break;
        case Phase::Ended: delegate->touchesEnded(set); break;
        case Phase::Cancelled: delegate->touchesCancelled(set); break;
        }
    }
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& points)
{
    if (!m_enabled) return;
    // Raised before finish is called, so that the nested call does not bring the count to zero and
    // sweep in the middle of this event.
    ++m_dispatching;
    std::vector<TouchPoint> restarted;
    for (const TouchPoint& point : points) {
        if (findTouch(point.id)) restarted.push_back(point);
    }
    // The old touch is cancelled at the new point, and a fresh Touch is made below. Cancelling
    // comes first because the next loop skips ids that are still down.
    if (!restarted.empty()) finish(restarted, true);
    std::vector<std::shared_ptr<Touch>> unswallowed;
    for (const TouchPoint& point : points) {
        // A finger named twice in one event begins once.
        if (findTouch(point.id)) continue;
        auto touch = std::make_shared<Touch>(point.id, point.location);
        m_touches.push_back(ActiveTouch{touch});
        if (!offer(touch.get())) unswallowed.push_back(touch);
    }
    // Callbacks may have ended some of them already: those are left out.
    std::vector<std::shared_ptr<Touch>> forAll;
    for (const auto& touch : unswallowed) {
        ActiveTouch* active = findTouch(touch->getId());
        // The same id can belong to another Touch by now, if a callback ended the finger and began
        // it again. Comparing the pointers tells the two apart.
        if (!active || active->touch != touch) continue;
        // Set before the delivery, so that if a callback ends the touch during it, the end reaches
        // the multi-touch delegates too.
        active->heardByAll = true;
        forAll.push_back(touch);
    }
    deliverAllAtOnce(forAll, Phase::Began);
    --m_dispatching;
    if (m_dispatching == 0) sweep();
}

void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& points)
{
    if (!m_enabled) return;
    ++m_dispatching;
    std::vector<std::shared_ptr<Touch>> forAll;
    for (const TouchPoint& point : points) {
        ActiveTouch* active = findTouch(point.id);
        if (!active) continue;
        std::shared_ptr<Touch> touch = active->touch;
        if (std::find(forAll.begin(), forAll.end(), touch) != forAll.end()) continue;
        touch->moveTo(point.location);
        // Read before deliverToOwners, whose callbacks may change m_touches and leave the active
        // pointer dangling.
        if (active->heardByAll) forAll.push_back(touch);
        deliverToOwners(touch.get(), Phase::Moved);
    }
    deliverAllAtOnce(forAll, Phase::Moved);
    --m_dispatching;
    if (m_dispatching == 0) sweep();
}

void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& points)
{
    if (m_enabled) finish(points, false);
}

void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& points)
{
    if (m_enabled) finish(points, true);
}

void TouchDispatcher::finish(const std::vector<TouchPoint>& points, bool cancelled)
{
    ++m_dispatching;
    std::vector<std::shared_ptr<Touch>> forAll;
    const Phase phase = cancelled ? Phase::Cancelled : Phase::Ended;
    for (const TouchPoint& point : points) {
        auto found = std::find_if(m_touches.begin(), m_touches.end(),
                                  [&point](const ActiveTouch& t) { return t.touch->getId() == point.id; });
        if (found == m_touches.end()) continue;
        std::shared_ptr<Touch> touch = found->touch;
        if (found->heardByAll) forAll.push_back(touch);
        // Erased before any callback, so a finger named twice ends once and a callback that ends
        // it again finds nothing. The shared pointer keeps the Touch alive until both kinds of
        // delegates have heard.
        m_touches.erase(found);
        touch->moveTo(point.location);
        deliverToOwners(touch.get(), phase);
    }
    deliverAllAtOnce(forAll, phase);
    --m_dispatching;
    if (m_dispatching == 0) sweep();
}

void TouchDispatcher::sweep()
{
    m_handlers.erase(std::remove_if(m_handlers.begin(), m_handlers.end(), [](const Handler& h) { return h.removed; }),
                     m_handlers.end());
    m_multiHandlers.erase(
        std::remove_if(m_multiHandlers.begin(), m_multiHandlers.end(), [](const MultiHandler& h) { return h.removed; }),
        m_multiHandlers.end());
}

}  // namespace engine
