#include "common/Button.h"

#include "common/Shapes.h"
#include "common/Text.h"

#include <algorithm>

namespace art {

namespace {

void facePath(cairo_t* cr, const ButtonSpec& spec, double x, double y, double w, double h)
{
    if (spec.round)
        pathEllipse(cr, x + w / 2, y + h / 2, w / 2, h / 2);
    else
        pathRoundedRect(cr, x, y, w, h, spec.radius > 0 ? spec.radius : h / 2);
}

}  // namespace

void drawButtonAt(cairo_t* cr, const ButtonSpec& spec, bool pressed, double x, double y)
{
    const double outline = std::clamp(spec.height * 0.055, 2.0, 3.5);
    const double lip = std::clamp(spec.height * 0.1, 3.0, 6.0);
    const double inset = outline / 2 + 1;
    const double w = spec.width - 2 * inset;
    const double h = spec.height - 2 * inset - lip;
    const double drop = pressed ? lip * 0.75 : 0;
    const Color face = pressed ? spec.face.darker(0.12) : spec.face;
    const Color ink = inkFor(spec.face);

    cairo_save(cr);
    cairo_translate(cr, x + inset, y + inset);
    // Lip: the same shape, lower and darker.
    facePath(cr, spec, 0, lip, w, h);
    setColor(cr, spec.face.darker(0.45));
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // Face.
    facePath(cr, spec, 0, drop, w, h);
    fillStyledInk(cr, face, drop, drop + h, ink, outline);
    // Gloss over the upper half.
    cairo_save(cr);
    facePath(cr, spec, 0, drop, w, h);
    cairo_clip(cr);
    gloss(cr, w / 2, drop + h * 0.22, w * 0.42, h * 0.2, pressed ? 0.25 : 0.45);
    cairo_restore(cr);

    const double cy = drop + h / 2;
    const double glyphSize = spec.glyphSize > 0 ? spec.glyphSize : h * 0.62;
    TextStyle text;
    text.size = spec.textSize;
    text.fill = palette::white;
    text.outline = ink;
    text.outlineWidth = std::max(2.0, spec.textSize * 0.14);
    if (spec.glyph != Glyph::None && !spec.label.empty()) {
        const double labelWidth = textWidth(cr, spec.label, text);
        const double total = glyphSize + 6 + labelWidth;
        const double left = (w - total) / 2;
        drawGlyph(cr, spec.glyph, left + glyphSize / 2, cy, glyphSize, palette::white, ink);
        drawText(cr, spec.label, left + glyphSize + 6 + labelWidth / 2, cy, text);
    } else if (spec.glyph != Glyph::None) {
        drawGlyph(cr, spec.glyph, w / 2, cy, glyphSize, palette::white, ink);
    } else if (!spec.label.empty()) {
        drawTextFit(cr, spec.label, w / 2, cy, w - h * 0.4, text);
    }
    cairo_restore(cr);
}

Canvas drawButton(const ButtonSpec& spec, bool pressed)
{
    Canvas canvas(spec.width, spec.height);
    drawButtonAt(canvas.cr(), spec, pressed, 0, 0);
    return canvas;
}

}  // namespace art
