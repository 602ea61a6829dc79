#pragma once
// What a quad is made of: four vertices, and the blend mode it is drawn with.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class BlendMode {
    Alpha,     // source over
    Additive,  // particles, glows
};

struct Vertex {
    Vec2 position;       // design coordinates
    Color4B color;       // tint and opacity
    float u = 0, v = 0;  // texture coordinates in 0..1, v down from the texture's top row
};

}  // namespace engine
