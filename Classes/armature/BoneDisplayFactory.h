#pragma once
#include "engine/nodes/Node.h"

// Makes the picture a bone shows for a texture name; null when it cannot be made.
class BoneDisplayFactory {
public:
    virtual ~BoneDisplayFactory() = default;
    virtual engine::Node* createBoneDisplay(const char* textureName) = 0;
};
