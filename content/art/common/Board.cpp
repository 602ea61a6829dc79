/*
 * Paints boards, ribbons, slots, a wooden bar and a speech bubble straight into the caller's cairo
 * context. Each picture is built back to front, so the order of the calls is the layering and
 * moving a step changes what covers what. drawBoard finishes by sizing a ribbon for its title and
 * handing it to drawRibbon. No state is kept between calls; drawSlot and drawWoodBar do not save
 * the context, so they leave its source colour changed.
 */
#include "common/Board.h"

#include "common/Shapes.h"
#include "common/Text.h"

#include <algorithm>

namespace art {

void drawBoard(cairo_t* cr, const BoardStyle& s)
{
    cairo_save(cr);
    // Corners take 16% of the shorter side, capped at 22: a 300 x 200 board would get 32 and is
    // held to 22, one 100 high gets 16.
    const double r = std::min(22.0, std::min(s.width, s.height) * 0.16);
    // Frame with a soft shadow below it.
    pathRoundedRect(cr, s.x + 2, s.y + 5, s.width - 4, s.height - 5, r);
    fillFlat(cr, Color::hex(0x000000, 0.22));
    // The frame ends 4 above the bottom of the box while the shadow reaches the bottom, so the
    // shadow shows in that strip.
    pathRoundedRect(cr, s.x + 2, s.y + 2, s.width - 4, s.height - 6, r);
    fillStyled(cr, s.frame, s.y, s.y + s.height, 3);
    // Wood grain: a few thin lighter streaks on the frame.
    cairo_save(cr);
    pathRoundedRect(cr, s.x + 2, s.y + 2, s.width - 4, s.height - 6, r);
    cairo_clip(cr);
    // All streaks join one path and are stroked once, under a clip that keeps them on the rounded
    // frame; a board 200 high gets 22.
    for (double gy = s.y + 7; gy < s.y + s.height; gy += 9) {
        cairo_move_to(cr, s.x, gy);
        cairo_curve_to(cr, s.x + s.width * 0.3, gy - 2, s.x + s.width * 0.7, gy + 2, s.x + s.width, gy);
    }
    strokeFlat(cr, s.frame.lighter(0.18).withAlpha(0.35), 1.2);
    cairo_restore(cr);
    // Interior.
    const double f = s.frameWidth;
    // The extra 4 off the height follows the raised bottom edge of the frame, leaving `f` of wood
    // below the interior.
    pathRoundedRect(cr, s.x + f, s.y + f, s.width - 2 * f, s.height - 2 * f - 4, std::max(6.0, r - f * 0.6));
    fillStyledInk(cr, s.interior, s.y + f, s.y + s.height, s.frame.darker(0.35), 2.5);
    // Inner shade along the top of the interior.
    cairo_save(cr);
    pathRoundedRect(cr, s.x + f, s.y + f, s.width - 2 * f, s.height - 2 * f - 4, std::max(6.0, r - f * 0.6));
    // The shade below is a plain rectangle as wide as the board; this clip cuts it to the
    // interior's rounded corners.
    cairo_clip(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, s.y + f, 0, s.y + f + 14);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.45, 0.25, 0.1, 0.25);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.45, 0.25, 0.1, 0);
    cairo_rectangle(cr, s.x, s.y + f, s.width, 14);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_restore(cr);
    // Nails in the corners.
    const double n = f * 0.5;
    for (double nx : {s.x + n + 2, s.x + s.width - n - 2})
        for (double ny : {s.y + n + 2, s.y + s.height - n - 6}) {
            pathCircle(cr, nx, ny, std::max(2.0, f * 0.2));
            fillBall(cr, Color::hex(0xd8c3a0), nx, ny, f * 0.2, 1.2);
        }
    if (!s.title.empty()) {
        TextStyle probe;
        probe.size = s.titleSize;
        // The ribbon leaves 1.3 text sizes on each side of the title but stays within 90% of the
        // board, so a long title is left to drawTextFit.
        const double ribbonWidth = std::min(s.width * 0.9, textWidth(cr, s.title, probe) + s.titleSize * 2.6);
        // With the default sizes the ribbon's arched top rises about 6 above s.y, so the picture
        // needs room over a titled board.
        drawRibbon(cr, s.x + s.width / 2, s.y + f * 0.5 + s.titleSize * 0.55, ribbonWidth, s.titleSize * 1.7, s.ribbon,
                   s.title, s.titleSize);
    }
    cairo_restore(cr);
}

// `width` is the band alone. The tails add 0.33 of the height on each side, so a 200 x 40 ribbon
// spans about 226 before outlines.
void drawRibbon(cairo_t* cr, double cx, double cy, double width, double height, const Color& color,
                const std::string& label, double textSize)
{
    cairo_save(cr);
    const double w = width / 2, h = height / 2, tail = height * 0.55;
    // Tails behind the band.
    for (int side : {-1, 1}) {
        const double x0 = cx + side * (w - tail * 0.3);
        const double x1 = cx + side * (w + tail * 0.6);
        // The third point lies halfway down the outer edge and is pulled inward, which cuts the
        // swallowtail notch; `side` mirrors it.
        pathPolygon(cr, {{x0, cy - h * 0.55},
                         {x1, cy - h * 0.55},
                         {x1 - side * tail * 0.35, cy + h * 0.25},
                         {x1, cy + h * 1.05},
                         {x0, cy + h * 1.05}});
        fillStyled(cr, color.darker(0.25), cy - h, cy + h, 2.5);
    }
    cairo_move_to(cr, cx - w, cy - h);
    cairo_curve_to(cr, cx - w * 0.3, cy - h * 1.25, cx + w * 0.3, cy - h * 1.25, cx + w, cy - h);
    cairo_line_to(cr, cx + w, cy + h * 0.7);
    cairo_curve_to(cr, cx + w * 0.3, cy + h * 0.45, cx - w * 0.3, cy + h * 0.45, cx - w, cy + h * 0.7);
    cairo_close_path(cr);
    fillStyled(cr, color, cy - h, cy + h, 2.5);
    TextStyle text;
    text.size = textSize;
    text.outline = inkFor(color);
    text.outlineWidth = std::max(2.0, textSize * 0.13);
    // The label sits above cy because the band bows upward: its middle runs from about 1.19h above
    // cy to 0.51h below.
    drawTextFit(cr, label, cx, cy - h * 0.2, width - height * 0.6, text);
    cairo_restore(cr);
}

void drawSlot(cairo_t* cr, double x, double y, double w, double h, double alpha)
{
    pathRoundedRect(cr, x, y, w, h, h / 2);
    setColor(cr, Color::hex(0x2a1a10, alpha));
    // Keeps the path, so the pale rim follows the same outline; `alpha` affects the fill alone.
    cairo_fill_preserve(cr);
    strokeFlat(cr, Color::hex(0xffffff, 0.25), 1.5);
}

// Draws from the context's origin, and the picture must be at least height + shadow tall to show
// the whole shadow.
void drawWoodBar(cairo_t* cr, double width, double height, double shadow, std::initializer_list<double> grainRows)
{
    cairo_rectangle(cr, 0, 0, width, height);
    fillStyledInk(cr, palette::wood, 0, height, palette::wood.darker(0.5), 0);
    cairo_move_to(cr, 0, height - 1);
    cairo_line_to(cr, width, height - 1);
    strokeFlat(cr, palette::wood.darker(0.55), 3);
    for (double y : grainRows) {
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, width * 0.325, y - 2, width * 0.675, y + 2, width, y);
    }
    strokeFlat(cr, palette::wood.lighter(0.2).withAlpha(0.3), 1.2);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, height, 0, height + shadow);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, 0, height, width, shadow);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

void drawSpawnTip(cairo_t* cr, double left, double top)
{
    cairo_save(cr);
    cairo_translate(cr, left, top);
    // The tail goes first so that the bubble, whose lower edge is at 42, covers its upper end.
    cairo_move_to(cr, 14, 38);
    cairo_line_to(cr, 2, 54);
    cairo_line_to(cr, 26, 42);
    cairo_close_path(cr);
    fillStyled(cr, palette::gold, 38, 54, 2.6);
    pathRoundedRect(cr, 8, 4, 72, 38, 16);
    fillStyled(cr, palette::gold, 4, 42, 2.6);
    TextStyle t;
    t.size = 18;
    t.fill = palette::white;
    t.outline = Color::hex(0xb0530f);
    t.outlineWidth = 3;
    // (44, 23) is the middle of the bubble's 72 x 38 box, which starts at (8, 4).
    drawText(cr, "Here!", 44, 23, t);
    cairo_restore(cr);
}

}  // namespace art
