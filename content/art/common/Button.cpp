/*
 * Builds a button from one outline used three times: as the lip, as the face above it and as the
 * clip for the gloss. Pressing moves and darkens the face while the lip stays put, so both states
 * fill the same box. drawButtonAt() does the drawing inside a saved context, and drawButton()
 * wraps it in a canvas of the button's size.
 */
#include "common/Button.h"

#include "common/Shapes.h"
#include "common/Text.h"

#include <algorithm>

namespace art {

namespace {

void facePath(cairo_t* cr, const ButtonStyle& style, double x, double y, double w, double h)
{
    if (style.round)
        pathEllipse(cr, x + w / 2, y + h / 2, w / 2, h / 2);
    else
        pathRoundedRect(cr, x, y, w, h, style.radius > 0 ? style.radius : h / 2);
}

}  // namespace

void drawButtonAt(cairo_t* cr, const ButtonStyle& style, bool pressed, double x, double y)
{
    const double outline = std::clamp(style.height * 0.055, 2.0, 3.5);
    const double lip = std::clamp(style.height * 0.1, 3.0, 6.0);
    // Half the outline falls outside the path, and one more pixel stays free. At height 50 the
    // outline is 2.75, the lip 5 and the inset 2.375, so the face is 40.25 high and the lip's
    // outline ends at 49.
    const double inset = outline / 2 + 1;
    const double w = style.width - 2 * inset;
    const double h = style.height - 2 * inset - lip;
    // A pressed face still leaves a quarter of the lip visible.
    const double drop = pressed ? lip * 0.75 : 0;
    const Color face = pressed ? style.face.darker(0.12) : style.face;
    // Taken from the unpressed face, so the outline colour is the same in both states.
    const Color ink = inkFor(style.face);

    cairo_save(cr);
    cairo_translate(cr, x + inset, y + inset);
    // Lip: the same shape, lower and darker.
    facePath(cr, style, 0, lip, w, h);
    setColor(cr, style.face.darker(0.45));
    cairo_fill_preserve(cr);
    setColor(cr, ink);
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
    // Face.
    facePath(cr, style, 0, drop, w, h);
    fillStyledInk(cr, face, drop, drop + h, ink, outline);
    // Gloss over the upper half.
    cairo_save(cr);
    facePath(cr, style, 0, drop, w, h);
    cairo_clip(cr);
    gloss(cr, w / 2, drop + h * 0.22, w * 0.42, h * 0.2, pressed ? 0.25 : 0.45);
    cairo_restore(cr);

    const double cy = drop + h / 2;
    const double glyphSize = style.glyphSize > 0 ? style.glyphSize : h * 0.62;
    TextStyle text;
    text.size = style.textSize;
    text.fill = palette::white;
    text.outline = ink;
    text.outlineWidth = std::max(2.0, style.textSize * 0.14);
    if (style.glyph != Glyph::None && !style.label.empty()) {
        const double labelWidth = textWidth(cr, style.label, text);
        const double total = glyphSize + 6 + labelWidth;
        // Centres glyph, gap and label as one group. Unlike a label alone, this one is not fitted,
        // so the text size must suit the width.
        const double left = (w - total) / 2;
        drawGlyph(cr, style.glyph, left + glyphSize / 2, cy, glyphSize, palette::white, ink);
        drawText(cr, style.label, left + glyphSize + 6 + labelWidth / 2, cy, text);
    } else if (style.glyph != Glyph::None) {
        drawGlyph(cr, style.glyph, w / 2, cy, glyphSize, palette::white, ink);
    } else if (!style.label.empty()) {
        drawTextFit(cr, style.label, w / 2, cy, w - h * 0.4, text);
    }
    cairo_restore(cr);
}

Canvas drawButton(const ButtonStyle& style, bool pressed)
{
    Canvas canvas(style.width, style.height);
    drawButtonAt(canvas.cr(), style, pressed, 0, 0);
    return canvas;
}

}  // namespace art
