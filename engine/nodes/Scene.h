#pragma once
#include "engine/nodes/Node.h"

namespace engine {

// The root of a screen; it covers the design area from the bottom-left corner. Like a layer, it
// ignores its anchor for position and scales and turns about it, the centre by default.
class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;
};

}  // namespace engine
