#pragma once
// A textured quad. The content size is the picture's original size; a trimmed picture's quad
// sits inside it at the frame's offset, and a rotated frame is sampled turned back upright.
// Colour (tint) and opacity are Node's and reach the quad's vertex colours.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Node {
public:
    // An empty sprite: no texture, draws nothing until one is set.
    static Sprite* create();
    // Null after one log line when the picture cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Keeps the texture rectangle, except on a sprite without one, which then shows the whole
    // texture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    // An untrimmed, unrotated rectangle (texture pixels, origin top-left); content size = rect.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rotated; }

    void setDisplayFrame(SpriteFrame* frame);
    // The frame shown: the one set, or a new autoreleased frame describing the current rectangle.
    SpriteFrame* displayFrame();
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return m_flipX; }
    bool isFlipY() const { return m_flipY; }

    // Tint and opacity as Node's, kept also as the quad's vertex colour.
    void setColor(Color3B color) override;
    void setOpacity(std::uint8_t opacity) override;

    void setBlendMode(BlendMode blend) { m_blend = blend; }
    BlendMode getBlendMode() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    void setPlacement(const Rect& rect, bool rotated, Vec2 offset, Size untrimmedSize);

private:
    void updateQuad();

    // First what draw reads, together.
    RefPtr<Texture2D> m_texture;
    Color4B m_vertexColor;
    BlendMode m_blend = BlendMode::Alpha;
    // The quad in node space: its lower-left and upper-right corners, and the texture
    // coordinates of its corners in Renderer's corner order.
    Vec2 m_quadMin, m_quadMax;
    float m_u[4] = {}, m_v[4] = {};

    RefPtr<SpriteFrame> m_frame;  // the frame last set, while the placement is still its own
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    bool m_flipX = false, m_flipY = false;
};

}  // namespace engine
