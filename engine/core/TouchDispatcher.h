#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Touch.h"

namespace engine {

// Hands touches to delegates in order of priority: lower numbers first and, among equal
// priorities, the latest registration first, so a menu opened over another one gets the touch
// before the one it covers. The desktop loop and injected test input both feed it.
class TouchDispatcher {
public:
    void addDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    // Safe during dispatch: the delegate receives nothing more.
    void removeDelegate(TouchDelegate* delegate);
    bool hasDelegate(const TouchDelegate* delegate) const;
    void removeAllDelegates();
    void setDispatchEnabled(bool enabled) { m_enabled = enabled; }

    void touchBegan(int id, Vec2 designPoint);
    void touchMoved(int id, Vec2 designPoint);
    void touchEnded(int id, Vec2 designPoint);
    void touchCancelled(int id, Vec2 designPoint);

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        std::uint64_t order;
        bool removed = false;
        std::vector<int> claimed;  // touch ids this delegate owns
    };
    Touch* findTouch(int id);
    void finish(int id, Vec2 point, bool cancelled);
    void sweep();

    std::vector<Handler> m_handlers;
    std::vector<std::unique_ptr<Touch>> m_touches;
    std::uint64_t m_nextOrder = 0;
    int m_dispatching = 0;
    bool m_enabled = true;
};

}  // namespace engine
