/*
 * Builds autoreleased picture descriptions and compares them by value.
 */
#include "engine/nodes/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    // Untrimmed means a zero offset and an original size equal to the rectangle's.
    return create(texture, rect, false, {}, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
{
    auto* frame = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    frame->autorelease();
    return frame;
}

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : m_texture(texture), m_rect(rect), m_rotated(rotated), m_offset(offset), m_originalSize(originalSize)
{
}

// The original size counts here, unlike in Sprite::isFrameDisplayed(), so two frames trimmed from
// pictures of different sizes differ.
bool SpriteFrame::showsSameAs(const SpriteFrame& other) const
{
    return m_texture == other.m_texture && m_rect == other.m_rect && m_rotated == other.m_rotated &&
           m_offset == other.m_offset && m_originalSize == other.m_originalSize;
}

}  // namespace engine
