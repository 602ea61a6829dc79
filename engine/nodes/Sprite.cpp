/*
 * Shows one textured rectangle as a node, splitting the work between setters and draw(). The
 * setters for texture, rectangle, frame and flips store their state and run updateQuad(), which
 * turns it into corner positions and texture coordinates; draw() then only transforms the corners
 * and emits them. The factories answer a null texture or frame with null, so a failed load or
 * lookup passes straight through them. m_frame is held only while the texture and placement shown
 * are still that frame's.
 */
#include "engine/nodes/Sprite.h"

#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create()
{
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file)
{
    return createWithTexture(TextureCache::instance().addImage(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return createWithTexture(TextureCache::instance().addImage(file), rect);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect({0, 0}, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture) return nullptr;
    auto* sprite = new Sprite;
    if (!sprite->initWithTexture(texture, rect)) {
        // The sprite is not autoreleased yet, so this function still owns it and has to delete it.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) return nullptr;
    auto* sprite = new Sprite;
    if (!sprite->initWithSpriteFrame(frame)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name));
}

bool Sprite::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    // The qualified call keeps a subclass's own init() from running here.
    if (!Sprite::init()) return false;
    // Set before the rectangle, because updateQuad() divides by this texture's pixel size.
    m_texture = RefPtr<Texture2D>(texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!Sprite::init()) return false;
    setDisplayFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture)
{
    m_texture = RefPtr<Texture2D>(texture);
    m_frame.reset();
    if (texture && (m_rect.size.width <= 0 || m_rect.size.height <= 0)) {
        setTextureRect(Rect({0, 0}, texture->getContentSize()));
    } else {
        // The rectangle is in pixels, so the coordinates change with the texture's size: x = 64
        // gives u = 0.25 in a texture 256 wide but 0.125 in one 512 wide.
        updateQuad();
    }
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize)
{
    // The placement is no longer a frame's own, so displayFrame() has to describe it from the
    // fields.
    m_frame.reset();
    setPlacement(rect, rotated, {}, untrimmedSize);
}

void Sprite::setPlacement(const Rect& rect, bool rotated, Vec2 offset, Size untrimmedSize)
{
    m_rect = rect;
    m_rotated = rotated;
    m_offset = offset;
    // Must come before updateQuad(), which centres the rectangle in the content size.
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) return;
    m_texture = RefPtr<Texture2D>(frame->getTexture());
    // Goes to setPlacement() and not setTextureRect(), which would lose the frame's offset.
    setPlacement(frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
    m_frame = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* Sprite::displayFrame()
{
    if (m_frame) return m_frame.get();
    return SpriteFrame::create(m_texture.get(), m_rect, m_rotated, m_offset, getContentSize());
}

// Matches by identity, or by equal texture, rectangle, turn and offset; the original size is not
// compared.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    if (!frame) return false;
    if (frame == m_frame.get()) return true;
    return frame->getTexture() == m_texture.get() && frame->getRect() == m_rect && frame->isRotated() == m_rotated &&
           frame->getOffset() == m_offset;
}

void Sprite::setFlipX(bool flip)
{
    m_flipX = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip)
{
    m_flipY = flip;
    updateQuad();
}

void Sprite::setColor(Color3B color)
{
    Node::setColor(color);
    // Alpha is carried over, since it belongs to setOpacity().
    m_vertexColor = {color.r, color.g, color.b, m_vertexColor.a};
}

void Sprite::setOpacity(std::uint8_t opacity)
{
    Node::setOpacity(opacity);
    m_vertexColor.a = opacity;
}

// Centres the rectangle in the content, then shifts it by the offset. Content 100x80 with a 40x20
// rectangle and offset (10, -5) gives corners (40, 25) and (80, 45); flipped in x, they become
// (20, 25) and (60, 45).
void Sprite::updateQuad()
{
    Size content = getContentSize();
    const Size& size = m_rect.size;
    m_quadMin = {(content.width - size.width) * 0.5f + m_offset.x, (content.height - size.height) * 0.5f + m_offset.y};
    m_quadMax = m_quadMin + Vec2(size.width, size.height);
    // Flipping mirrors the trimmed quad's place inside the content as well as its picture.
    if (m_flipX) {
        float x = content.width - m_quadMax.x;
        m_quadMax.x = content.width - m_quadMin.x;
        m_quadMin.x = x;
    }
    if (m_flipY) {
        float y = content.height - m_quadMax.y;
        m_quadMax.y = content.height - m_quadMin.y;
        m_quadMin.y = y;
    }

    // Without a texture the divisor 1 only keeps the division defined; setTexture() computes the
    // coordinates anew.
    float texWidth = m_texture ? static_cast<float>(m_texture->getPixelsWide()) : 1.0f;
    float texHeight = m_texture ? static_cast<float>(m_texture->getPixelsHigh()) : 1.0f;
    float left = m_rect.origin.x, top = m_rect.origin.y;
    // Corner order bottom-left, bottom-right, top-left, top-right; (s, t) are the corner's place in
    // the upright picture, s right and t down.
    static constexpr float cornerS[4] = {0, 1, 0, 1};
    static constexpr float cornerT[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        float s = m_flipX ? 1 - cornerS[i] : cornerS[i];
        float t = m_flipY ? 1 - cornerT[i] : cornerT[i];
        float x, y;
        // A 30x50 picture stored turned at (0, 0) covers 50x30 there: its top-left corner (s = 0,
        // t = 0) is read at (50, 0), its bottom-left (s = 0, t = 1) at (0, 0).
        if (m_rotated) {
            // Stored turned clockwise: the picture's left column is the stored region's top row,
            // and its bottom row the stored region's left column.
            x = left + (1 - t) * size.height;
            y = top + s * size.width;
        } else {
            x = left + s * size.width;
            y = top + t * size.height;
        }
        m_u[i] = x / texWidth;
        m_v[i] = y / texHeight;
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!m_texture) return;
    const AffineTransform& m = nodeToWorld;
    const Color4B color = m_vertexColor;
    // The corners are the lower-left corner plus the transformed edge vectors.
    Vec2 origin{m.a * m_quadMin.x + m.c * m_quadMin.y + m.tx, m.b * m_quadMin.x + m.d * m_quadMin.y + m.ty};
    float width = m_quadMax.x - m_quadMin.x, height = m_quadMax.y - m_quadMin.y;
    // Edge vectors leave out tx and ty, which the origin already holds; adding them again would
    // move the far corners.
    Vec2 across{m.a * width, m.b * width};
    Vec2 up{m.c * height, m.d * height};
    renderer.emitQuad(m_texture.get(), m_blend, [&](Vertex* quad) {
        quad[0] = {origin, color, m_u[0], m_v[0]};
        quad[1] = {origin + across, color, m_u[1], m_v[1]};
        quad[2] = {origin + up, color, m_u[2], m_v[2]};
        quad[3] = {origin + across + up, color, m_u[3], m_v[3]};
    });
}

}  // namespace engine
