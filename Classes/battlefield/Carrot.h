#pragma once
// One of the four carrots the player defends, held by value in the carrots layer (TD_Diamond),
// which lives for the whole run; enemies keep raw pointers to these records for that reason.
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

class TD_Enemy;

class Carrot {
public:
    // Child of the carrots layer; its position is the carrot's position.
    engine::RefPtr<engine::Sprite> sprite;
    // An enemy holds it; the nearest-carrot query does not see it.
    bool carried = false;
    // Picked up at least once since the last reset: enemies seek it at its own cell (at the goal
    // while it is at home).
    bool touched = false;
    bool atHome = true;
    int index = 0;
    // The enemy that picked it up. Its type is incomplete here: only sources that include
    // TD_Enemy.h may copy, reset or destroy a Carrot.
    engine::RefPtr<TD_Enemy> carrier;
};
