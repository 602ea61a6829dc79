#pragma once
// A picture inside a texture: the rectangle it occupies, whether the atlas stored it turned, and
// how it sits in its original (untrimmed) picture. Frames are immutable and shared.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    // The whole of `rect` (texture pixels, origin top-left, y down) as an untrimmed picture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    // `rect` has the picture's own (unturned) size; a rotated picture occupies rect.size turned
    // by 90 degrees clockwise from rect.origin in the texture. `offset` is the trimmed rectangle's
    // centre minus the original picture's centre, y up. Autoreleased.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture2D* getTexture() const { return m_texture.get(); }
    const Rect& getRect() const { return m_rect; }
    bool isRotated() const { return m_rotated; }
    Vec2 getOffset() const { return m_offset; }
    Size getOriginalSize() const { return m_originalSize; }

    // Same texture and same placement.
    bool showsSameAs(const SpriteFrame& other) const;

private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rotated;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
