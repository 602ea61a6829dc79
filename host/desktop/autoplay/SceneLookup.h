#pragma once
// What the bot reads off the screen before it touches: nodes by name, whether a node is shown
// at all, and where it lies in design coordinates.
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

class SceneLookup {
public:
    // The first node of that name below `root` (or `root` itself), depth first; null if none.
    static engine::Node* find(engine::Node* root, const std::string& name);
    // The same in the running scene.
    static engine::Node* find(const std::string& name);
    // In the running scene, visible itself and through every ancestor, and not faded out.
    static bool isShown(const engine::Node* node);
    // The centre of the node's picture on screen.
    static engine::Vec2 centreOnScreen(const engine::Node* node);
    // Inside the design screen, `margin` points away from its edges.
    static bool isOnScreen(engine::Vec2 point, float margin = 0);
    // The node's picture, as drawn on screen, holds the point.
    static bool covers(const engine::Node* node, engine::Vec2 point);
    // Neither the node nor any ancestor has an action running: it stands where it will stay.
    static bool isSettled(const engine::Node* node);
};
