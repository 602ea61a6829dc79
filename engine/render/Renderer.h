#pragma once
// The one drawing interface of the engine. Nodes hand it quads in design coordinates; a backend
// batches consecutive quads that share texture and blend mode into one vertex array per run.
#include <cstddef>
#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

class Texture2D;

enum class BlendMode {
    Alpha,     // source over
    Additive,  // particles, glows
};

struct Vertex {
    Vec2 position;  // design coordinates
    Color4B color;  // tint and opacity
    float u = 0, v = 0;  // texture coordinates in 0..1, v down from the texture's top row
};

// What the last finished frame submitted: one draw call per run of quads sharing texture and blend.
struct FrameStats {
    std::size_t drawCalls = 0;
    std::size_t quads = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color4B clearColor) = 0;
    // A quad's corners in the order bottom-left, bottom-right, top-left, top-right. A null texture
    // draws a flat coloured quad.
    virtual void drawQuad(Texture2D* texture, BlendMode blend, const Vertex (&quad)[4]) = 0;
    virtual void endFrame() = 0;
    // Backends that batch report their figures here; a recording test renderer need not.
    virtual FrameStats lastFrameStats() const { return {}; }
};

}  // namespace engine
