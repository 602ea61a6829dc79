#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/MultiTouchDelegate.h"
#include "engine/core/Touch.h"

namespace engine {

// Hands touches to delegates in order of priority: lower numbers first and, among equal
// priorities, the latest registration first, so a menu opened over another one gets the touch
// before the one it covers. One-touch delegates hear each touch of an event in turn; then the
// all-at-once delegates hear, in the same order of priority, the touches of the event that no
// swallowing one-touch delegate claimed. The desktop loop and injected test input both feed it.
class TouchDispatcher {
public:
    void addDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    // Safe during dispatch: the delegate receives nothing more.
    void removeDelegate(TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;
    void addMultiTouchDelegate(MultiTouchDelegate* delegate, int priority);
    // Safe during dispatch, as removeDelegate.
    void removeMultiTouchDelegate(MultiTouchDelegate* delegate);
    bool hasMultiTouchDelegate(const MultiTouchDelegate* delegate) const;
    // Both kinds.
    void removeAllDelegates();
    void setDispatchEnabled(bool enabled) { m_enabled = enabled; }

    // Events of several fingers at once. A finger that begins again while down is cancelled
    // first; moves and ends of fingers that are not down are ignored.
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);
    // Events of one finger.
    void touchBegan(int id, Vec2 designPoint) { touchesBegan({TouchPoint{id, designPoint}}); }
    void touchMoved(int id, Vec2 designPoint) { touchesMoved({TouchPoint{id, designPoint}}); }
    void touchEnded(int id, Vec2 designPoint) { touchesEnded({TouchPoint{id, designPoint}}); }
    void touchCancelled(int id, Vec2 designPoint) { touchesCancelled({TouchPoint{id, designPoint}}); }

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        std::uint64_t order;
        bool removed = false;
        std::vector<int> claimed;  // touch ids this delegate owns
    };
    struct MultiHandler {
        MultiTouchDelegate* delegate;
        int priority;
        bool removed = false;
    };
    struct ActiveTouch {
        // Shared, so that a touch ended by a callback lives until its event has been handed out.
        std::shared_ptr<Touch> touch;
        // The all-at-once delegates heard it begin (no swallowing delegate claimed it), so they
        // hear its moves and its end.
        bool heardByAll = false;
    };
    enum class Phase { Began, Moved, Ended, Cancelled };

    ActiveTouch* findTouch(int id);
    // Offers a new touch to the one-touch delegates; true when a swallowing one claimed it.
    bool offer(Touch* touch);
    void deliverToOwners(Touch* touch, Phase phase);
    void deliverAllAtOnce(const std::vector<std::shared_ptr<Touch>>& touches, Phase phase);
    void finish(const std::vector<TouchPoint>& points, bool cancelled);
    void sweep();

    std::vector<Handler> m_handlers;
    std::vector<MultiHandler> m_multiHandlers;
    std::vector<ActiveTouch> m_touches;
    std::uint64_t m_nextOrder = 0;
    int m_dispatching = 0;
    bool m_enabled = true;
};

}  // namespace engine
