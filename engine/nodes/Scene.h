#pragma once
#include "engine/nodes/Node.h"

namespace engine {

// The root of a screen; it covers the design area from the bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
