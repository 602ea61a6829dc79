#pragma once
#include "engine/base/Geometry.h"

namespace engine {

// One finger, in design coordinates (origin bottom-left, y up).
class Touch {
public:
    Touch(int id, Vec2 location) : m_id(id), m_location(location), m_previous(location), m_start(location) {}

    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    void moveTo(Vec2 location)
    {
        m_previous = m_location;
        m_location = location;
    }

private:
    int m_id;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
};

// A finger's id and where it is, as the platform reports it.
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

// Receives one touch at a time. A delegate that returns true from touchBegan claims the touch and
// receives its moves and its end; a swallowing delegate's claim hides the touch from the rest.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch* touch) { touchEnded(touch); }
};

}  // namespace engine
