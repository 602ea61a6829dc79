/*
 * Distance, overlap and transform arithmetic on plain values; results that are rectangles are
 * worked out as min and max edges first, then turned into origin and size.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Vec2::length() const
{
    return std::sqrt(x * x + y * y);
}

float Vec2::distance(Vec2 o) const
{
    return (*this - o).length();
}

bool Rect::containsPoint(Vec2 p) const
{
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

// Looks for a gap on either axis, so touching edges count: spans 0 to 10 and 10 to 20 intersect.
bool Rect::intersectsRect(const Rect& o) const
{
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Rect Rect::unionWith(const Rect& o) const
{
    float x0 = std::min(minX(), o.minX());
    float y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX());
    float y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::inverse() const
{
    float det = a * d - b * c;
    if (det == 0) return identity();
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// Rotation can move any corner to an extreme, so all four are mapped. A 2 by 1 rectangle at the
// origin under (x, y) to (-y, x) spans x from -1 to 0 and y from 0 to 2.
Rect AffineTransform::applyToRect(const Rect& r) const
{
    Vec2 p0 = apply({r.minX(), r.minY()});
    Vec2 p1 = apply({r.maxX(), r.minY()});
    Vec2 p2 = apply({r.minX(), r.maxY()});
    Vec2 p3 = apply({r.maxX(), r.maxY()});
    float x0 = std::min({p0.x, p1.x, p2.x, p3.x});
    float x1 = std::max({p0.x, p1.x, p2.x, p3.x});
    float y0 = std::min({p0.y, p1.y, p2.y, p3.y});
    float y1 = std::max({p0.y, p1.y, p2.y, p3.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
