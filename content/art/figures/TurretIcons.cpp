/*
 * Draws the build panel's pictures. turretIcon paints a tile, measures the parts at rest with
 * restBounds, then scales and centres them on it; unavailableIcon paints a veil of the same
 * outline.
 */
#include "figures/TurretIcons.h"

#include "common/Glyph.h"
#include "common/Shapes.h"
#include "subjects/TurretArt.h"

#include <algorithm>
#include <limits>

namespace art {

namespace {

void tile(cairo_t* cr, const Color& c)
{
    const double s = kIconSize;
    // The shadow reaches down to 63 while the face drawn next ends at 60.5, so a thin strip of it
    // stays visible below.
    pathRoundedRect(cr, 2, 3, s - 4, s - 4, 12);
    fillFlat(cr, Color::hex(0x000000, 0.25));
    pathRoundedRect(cr, 2, 1.5, s - 4, s - 5, 12);
    fillStyled(cr, c, 1.5, s - 3.5, 2.6);
    pathRoundedRect(cr, 6, 5.5, s - 12, s - 13, 9);
    strokeFlat(cr, palette::white.withAlpha(0.35), 1.6);
}

}  // namespace

Bounds restBounds(const std::vector<Part>& parts)
{
    Bounds b{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
             std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const Part& p : parts) {
        // The pivot counts down from the picture's top edge while y points up: y 10, pivot 8 and
        // height 20 give top 18 and bottom -2. An empty list leaves the box inverted.
        const double left = p.x - p.pivotX, top = p.y + p.pivotY;
        b.left = std::min(b.left, left);
        b.right = std::max(b.right, left + p.picture->width());
        b.top = std::max(b.top, top);
        b.bottom = std::min(b.bottom, top - p.picture->height());
    }
    return b;
}

Canvas turretIcon(int kind, const std::vector<Part>& levelOneParts)
{
    Canvas icon(kIconSize, kIconSize);
    tile(icon.cr(), turretColor(kind).lighter(0.45));
    // Without "xg", which would otherwise widen the bounds and shrink the turret.
    std::vector<Part> shown;
    for (const Part& p : levelOneParts)
        if (p.bone != "xg") shown.push_back(p);
    const Bounds b = restBounds(shown);
    const double room = kIconSize - 12;
    // The tighter direction decides, and small turrets grow by at most 1.15. A box 104 wide has 52
    // pixels of room and gets 0.5.
    const double scale = std::min(1.15, std::min(room / (b.right - b.left), room / (b.top - b.bottom)));
    const double cx = kIconSize / 2.0 - (b.left + b.right) / 2 * scale;
    // Added rather than subtracted as for cx, because the canvas's y axis points down.
    const double cy = kIconSize / 2.0 - 1 + (b.top + b.bottom) / 2 * scale;
    composeParts(icon, shown, cx, cy, scale);
    return icon;
}

Canvas unavailableIcon()
{
    Canvas icon(kIconSize, kIconSize);
    cairo_t* cr = icon.cr();
    pathRoundedRect(cr, 2, 1.5, kIconSize - 4, kIconSize - 5, 12);
    fillFlat(cr, Color::hex(0x2b2430, 0.62));
    drawGlyph(cr, Glyph::Lock, kIconSize - 16, kIconSize - 17, 20);
    return icon;
}

}  // namespace art
