#pragma once
// A layer drawn as one flat quad of its colour and opacity over its content size.
#include "engine/base/Color.h"
#include "engine/nodes/Layer.h"
#include "engine/render/Renderer.h"

namespace engine {

class LayerColor : public Layer {
public:
    // Covers the design area; transparent black without a colour.
    static LayerColor* create();
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);

    bool init() override;
    bool initWithColor(Color4B color, float width, float height);

    void setBlendMode(BlendMode blend) { m_blend = blend; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    BlendMode m_blend = BlendMode::Alpha;
};

}  // namespace engine
