#pragma once

// Mix-in for objects that want the game layer's per-frame time callback while a stage runs.
class TD_Time {
public:
    // The field's logic runs this many ticks a game second; lasting effects and intervals count in
    // them.
    static constexpr int kTicksPerSecond = 60;
    virtual ~TD_Time() = default;
    // dt: seconds since the last call (scaled by the game speed).
    virtual void timeEvent(float dt) { (void)dt; }
};
