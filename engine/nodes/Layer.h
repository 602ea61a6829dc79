#pragma once
// A full-screen node that can receive touches and the device keys. Touch registration follows the
// layer's life in a running scene: it listens only while it is on screen and enabled.
// Its position is its lower-left corner whatever its anchor; it scales and turns about the
// anchor, the centre by default, so a full-screen layer pops from the middle of the screen.
#include "engine/core/KeypadDispatcher.h"
#include "engine/core/MultiTouchDelegate.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Node.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public MultiTouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    Layer();
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // Priority and swallowing used when the layer registers for touches (default 0, not swallowing).
    void setTouchMode(int priority, bool swallows);
    int getTouchPriority() const { return m_touchPriority; }
    bool isSwallowingTouches() const { return m_swallowsTouches; }
    // Whether the layer hears the touches of an event all at once (touchesBegan and the rest, at
    // its touch priority; swallowing does not apply) instead of one at a time (the default).
    void setTouchAllAtOnce(bool allAtOnce);
    bool isTouchAllAtOnce() const { return m_touchAllAtOnce; }
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    bool touchBegan(Touch* touch) override;
    void touchesBegan(const std::vector<Touch*>& touches) override;

    void onEnter() override;
    void onExit() override;

private:
    void registerTouch();
    void unregisterTouch();
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    int m_touchPriority = 0;
    bool m_swallowsTouches = false;
    bool m_touchAllAtOnce = false;
};

}  // namespace engine
