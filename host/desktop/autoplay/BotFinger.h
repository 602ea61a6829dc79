#pragma once
// The bot's one finger, the desktop mouse's finger 0: a tap touches down on one frame and lifts
// on the next, through the director's touch dispatcher as the window's events do.
#include <optional>

#include "engine/base/Geometry.h"

class BotFinger {
public:
    // Touches down at a design point now; the lift follows at the next lift().
    void tap(engine::Vec2 point);
    // Lifts the finger when it is down; true when it was, and then the frame has had its input.
    bool lift();
    bool isDown() const { return down.has_value(); }
    unsigned long getTaps() const { return taps; }

private:
    std::optional<engine::Vec2> down;
    unsigned long taps = 0;
};
