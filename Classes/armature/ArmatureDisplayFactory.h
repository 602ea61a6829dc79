#pragma once
#include "engine/nodes/Node.h"

// Makes the container that holds the pictures of a figure's bones; null when it cannot be made.
class ArmatureDisplayFactory {
public:
    virtual ~ArmatureDisplayFactory() = default;
    virtual engine::Node* createArmatureDisplay(const char* armatureName) = 0;
};
