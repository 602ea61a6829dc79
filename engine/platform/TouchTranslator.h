#pragma once
// Turns the window system's mouse and finger events into the game's touches, the same on every
// platform: the left mouse button is finger 0; each finger on a touch screen takes the lowest
// free number from 1 for as long as it is down; the mouse events a touch screen also sends for
// its first finger are left out.
//
// A finger that goes down again while it is down has lost its up on the way: it begins again
// under the same number, and the touch dispatcher cancels the stale touch first, so neither the
// lost press nor the new one acts as a tap where the other was.
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/platform/InputScript.h"

namespace engine {

class TouchTranslator {
public:
    // Where a point of an event lies on the design screen: mouse events carry window coordinates,
    // finger events coordinates from 0 to 1 across the window.
    using ToDesign = std::function<Vec2(float x, float y)>;

    static constexpr int kMouseFinger = 0;

    TouchTranslator(ToDesign mouseToDesign, ToDesign fingerToDesign);

    // The touch the event makes, with its frame left 0; nothing for any other event and for
    // moves and ups of what is not down.
    std::optional<ScriptedInput> translate(const SDL_Event& event);

private:
    std::optional<ScriptedInput> finger(const SDL_TouchFingerEvent& event);
    int freeFinger() const;

    ToDesign m_mouseToDesign;
    ToDesign m_fingerToDesign;
    bool m_mouseDown = false;
    // The window system's finger ids are large and arbitrary; the game sees small ones.
    std::map<SDL_FingerID, int> m_fingers;
};

}  // namespace engine
