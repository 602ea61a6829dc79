/*
 * Draws clouds, hills and two kinds of tree as reusable pieces of landscape. The trees are sized
 * as fractions of one height and stand on a base line, with the trunk painted first so that the
 * foliage overlaps it.
 */
#include "scenery/Scenery.h"

#include "common/Shapes.h"

#include <cmath>

namespace art {

void drawCloud(cairo_t* cr, double cx, double cy, double s)
{
    const struct {
        double x, y, r;
    } puffs[] = {{-38, 6, 22}, {-14, -10, 28}, {16, -14, 30}, {40, 2, 22}, {4, 8, 26}};
    for (const auto& p : puffs) pathCircle(cr, cx + p.x * s, cy + p.y * s, p.r * s);
    const Color edge = Color::hex(0x9cc8e6);
    // Filling the puffs as one merged shape makes them read as a single cloud.
    fillStyledMerged(cr, palette::white, cy - 44 * s, cy + 30 * s, 2.4, &edge);
    for (const auto& p : puffs) pathCircle(cr, cx + p.x * s, cy + p.y * s + 3 * s, p.r * s * 0.85);
    cairo_save(cr);
    cairo_rectangle(cr, cx - 80 * s, cy + 4 * s, 160 * s, 40 * s);
    cairo_clip(cr);
    fillFlat(cr, Color::hex(0xd6ecfb, 0.8));
    cairo_restore(cr);
}

void drawHills(cairo_t* cr, double width, double top, double height, const Color& color, double phase)
{
    cairo_move_to(cr, -10, top + height);
    for (double x = -10; x <= width + 10; x += 10) {
        // Two sines, with 1.3 and 3.1 waves across the width, add up to at most 0.45, so the ridge
        // stays between 5% and 95% of the height. The phase enters the second one doubled, so
        // changing it alters the shape as well as shifting it.
        const double y = top + height * (0.5 - 0.3 * std::sin(x / width * 6.283 * 1.3 + phase) -
                                         0.15 * std::sin(x / width * 6.283 * 3.1 + phase * 2));
        cairo_line_to(cr, x, y);
    }
    // The outline runs past both sides and far below the ridge, which keeps its side and bottom
    // edges away from the visible hills.
    cairo_line_to(cr, width + 10, top + height * 3);
    cairo_line_to(cr, -10, top + height * 3);
    cairo_close_path(cr);
    fillStyledInk(cr, color, top, top + height * 2, color.darker(0.35), 2.5);
}

void drawPine(cairo_t* cr, double x, double base, double h, const Color& color, bool snow)
{
    pathRoundedRect(cr, x - h * 0.05, base - h * 0.2, h * 0.1, h * 0.2, 2);
    fillStyled(cr, Color::hex(0x8a5a32), base - h * 0.2, base, 2);
    for (int i = 0; i < 3; ++i) {
        // Each tier starts a quarter of h higher and is narrower than the last. The top one peaks
        // at 0.65 + 0.42 = 1.07 h, slightly above the nominal height.
        const double t = base - h * (0.15 + i * 0.25), w = h * (0.4 - i * 0.1);
        pathRoundedPolygon(cr, {{x - w, t}, {x, t - h * 0.42}, {x + w, t}}, 4);
        fillStyled(cr, color, t - h * 0.42, t, 2.4);
        if (snow) {
            // The cap reaches 0.19 h down a tier 0.42 h tall, about 45%, so a half-width of 0.45 w
            // follows the tier's slopes.
            pathRoundedPolygon(cr, {{x - w * 0.45, t - h * 0.23}, {x, t - h * 0.42}, {x + w * 0.45, t - h * 0.23}}, 3);
            fillFlat(cr, Color::hex(0xf4f9ff));
        }
    }
}

void drawRoundTree(cairo_t* cr, double x, double base, double h, const Color& crown)
{
    pathRoundedRect(cr, x - h * 0.07, base - h * 0.45, h * 0.14, h * 0.45, 3);
    fillStyled(cr, Color::hex(0x8a5a32), base - h * 0.45, base, 2.2);
    pathCircle(cr, x - h * 0.16, base - h * 0.55, h * 0.24);
    pathCircle(cr, x + h * 0.16, base - h * 0.55, h * 0.24);
    pathCircle(cr, x, base - h * 0.75, h * 0.27);
    fillStyledMerged(cr, crown, base - h, base - h * 0.3, 2.4);
    gloss(cr, x - h * 0.08, base - h * 0.86, h * 0.12, h * 0.06, 0.4);
}

}  // namespace art
