/*
 * Draws symbols as cairo paths whose coordinates are fractions of a half side or radius, so the
 * same proportions serve every size. In drawGlyph a simple symbol builds one path and passes it to
 * ink, while those with several colours paint layer by layer, back to front. Coin and star
 * delegate to functions that callers can also use directly. Each public function brackets its work
 * with cairo_save and cairo_restore, so line width, colour, fill rule and transform do not leak to
 * the caller. The current path is not part of that saved state, so every layer has to consume its
 * own path before the next begins.
 */
#include "common/Glyph.h"

#include "common/Shapes.h"

#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Fills the current path white with a dark outline, the glyph look.
void ink(cairo_t* cr, const Color& fill, const Color& outline, double width)
{
    // The stroke is centred on the path and an opaque fill then covers its inner half, so about
    // width / 2 of outline stays visible outside the shape. Filling first would let the outline
    // eat into the symbol.
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

// Adds the toothed rim to the current path without painting it, so that the caller can add the
// hole before filling.
void gear(cairo_t* cr, double cx, double cy, double r)
{
    const int teeth = 8;
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = (i / double(teeth * 4)) * 2 * kPi;
        // Four points make one tooth: with i = 0 and 1 on the outer radius and 2 and 3 on the
        // inner, the 32 points lie 11.25 degrees apart and give 8 teeth.
        const double rr = (i % 4 < 2) ? r : r * 0.74;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

}  // namespace

void drawGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double size, const Color& fill, const Color& outline)
{
    const double s = size / 2.0;
    // The outline grows with the glyph but never drops below 2: size 40 gives 3.6, while size 20
    // would give 1.8 and is raised to 2.
    const double w = std::max(2.0, size * 0.09);
    cairo_save(cr);
    // Drops any path the caller left behind, which the first stroke would otherwise paint as well.
    cairo_new_path(cr);
    switch (glyph) {
    case Glyph::None: break;
    case Glyph::Pause:
        pathRoundedRect(cr, cx - s * 0.62, cy - s * 0.7, s * 0.42, s * 1.4, s * 0.12);
        pathRoundedRect(cr, cx + s * 0.2, cy - s * 0.7, s * 0.42, s * 1.4, s * 0.12);
        ink(cr, fill, outline, w);
        break;
    case Glyph::Play:
        pathRoundedPolygon(cr, {{cx - s * 0.5, cy - s * 0.72}, {cx + s * 0.72, cy}, {cx - s * 0.5, cy + s * 0.72}},
                           s * 0.15);
        ink(cr, fill, outline, w);
        break;
    case Glyph::FastForward:
        pathRoundedPolygon(cr, {{cx - s * 0.8, cy - s * 0.6}, {cx, cy}, {cx - s * 0.8, cy + s * 0.6}}, s * 0.12);
        // This triangle starts 0.05 s left of the first one's tip, so the two overlap. Sharing one
        // ink call lets the fill hide the outline where they meet.
        pathRoundedPolygon(cr, {{cx - s * 0.05, cy - s * 0.6}, {cx + s * 0.8, cy}, {cx - s * 0.05, cy + s * 0.6}},
                           s * 0.12);
        ink(cr, fill, outline, w);
        break;
    case Glyph::Menu:
        // The bars are centred at cy - 0.5 s, cy and cy + 0.5 s. Their corner radius is half their
        // height, which makes the ends round.
        for (int i = -1; i <= 1; ++i)
            pathRoundedRect(cr, cx - s * 0.7, cy + i * s * 0.5 - s * 0.13, s * 1.4, s * 0.26, s * 0.13);
        ink(cr, fill, outline, w);
        break;
    case Glyph::Gear:
        gear(cr, cx, cy, s * 0.85);
        pathCircle(cr, cx, cy, s * 0.3);
        // Rim and circle run in the same direction, so the default winding rule would fill the
        // hole. Even-odd leaves it open, and the final cairo_restore brings the old rule back.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        ink(cr, fill, outline, w);
        break;
    case Glyph::Info:
        pathCircle(cr, cx, cy - s * 0.55, s * 0.18);
        pathRoundedRect(cr, cx - s * 0.17, cy - s * 0.25, s * 0.34, s * 0.95, s * 0.1);
        ink(cr, fill, outline, w);
        break;
    case Glyph::Question: {
        cairo_set_line_width(cr, s * 0.3);
        // Angles grow clockwise on screen because y points down: the hook starts just above the
        // left side, passes over the top and ends at the lower right, from where the line runs in
        // to the stem.
        cairo_arc(cr, cx, cy - s * 0.3, s * 0.38, kPi * 1.05, kPi * 2.35);
        cairo_line_to(cr, cx, cy + s * 0.22);
        cairo_save(cr);
        setColor(cr, outline);
        // The hook is an open line, so its outline is a wider stroke beneath a narrower one,
        // leaving w visible on either side.
        cairo_set_line_width(cr, s * 0.3 + 2 * w);
        cairo_stroke_preserve(cr);
        setColor(cr, fill);
        cairo_set_line_width(cr, s * 0.3);
        cairo_stroke(cr);
        cairo_restore(cr);
        pathCircle(cr, cx, cy + s * 0.65, s * 0.17);
        ink(cr, fill, outline, w);
        break;
    }
    case Glyph::ArrowLeft:
    case Glyph::ArrowRight:
    case Glyph::ArrowUp: {
        // The arrow is modelled pointing right, so right needs no turn. Up is a negative quarter
        // turn because y points down.
        const double angle = glyph == Glyph::ArrowLeft ? kPi : (glyph == Glyph::ArrowRight ? 0 : -kPi / 2);
        // Translating before rotating makes the arrow turn about the glyph's centre, and its
        // points can then be given relative to (0, 0).
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, angle);
        pathRoundedPolygon(cr,
                           {{s * 0.85, 0},
                            {0, -s * 0.75},
                            {0, -s * 0.3},
                            {-s * 0.8, -s * 0.3},
                            {-s * 0.8, s * 0.3},
                            {0, s * 0.3},
                            {0, s * 0.75}},
                           s * 0.1);
        ink(cr, fill, outline, w);
        break;
    }
    case Glyph::Home:
        pathRoundedPolygon(cr,
                           {{cx, cy - s * 0.85},
                            {cx + s * 0.85, cy - s * 0.05},
                            {cx + s * 0.58, cy - s * 0.05},
                            {cx + s * 0.58, cy + s * 0.75},
                            {cx - s * 0.58, cy + s * 0.75},
                            {cx - s * 0.58, cy - s * 0.05},
                            {cx - s * 0.85, cy - s * 0.05}},
                           s * 0.1);
        ink(cr, fill, outline, w);
        // The door is painted after the house has been inked, in the outline colour, so it reads
        // as an opening.
        pathRoundedRect(cr, cx - s * 0.18, cy + s * 0.2, s * 0.36, s * 0.55, s * 0.06);
        fillFlat(cr, outline);
        break;
    case Glyph::Lock:
        // The shackle is painted before the body: its ends stop at cy - 0.15 s, just below the
        // body's top edge at cy - 0.2 s, and are hidden by it. The lock uses its own colours and
        // ignores `fill`.
        cairo_arc(cr, cx, cy - s * 0.15, s * 0.4, kPi, 2 * kPi);
        setColor(cr, outline);
        cairo_set_line_width(cr, s * 0.22 + 2 * w);
        cairo_stroke_preserve(cr);
        setColor(cr, Color::hex(0xc9ced6));
        cairo_set_line_width(cr, s * 0.22);
        cairo_stroke(cr);
        pathRoundedRect(cr, cx - s * 0.65, cy - s * 0.2, s * 1.3, s * 0.95, s * 0.15);
        fillStyled(cr, palette::gold, cy - s * 0.2, cy + s * 0.75, w);
        // Circle and wedge overlap but run in the same direction, so the winding rule fills them
        // as one keyhole.
        pathCircle(cr, cx, cy + s * 0.2, s * 0.13);
        pathPolygon(cr, {{cx - s * 0.07, cy + s * 0.22},
                         {cx + s * 0.07, cy + s * 0.22},
                         {cx + s * 0.1, cy + s * 0.5},
                         {cx - s * 0.1, cy + s * 0.5}});
        fillFlat(cr, palette::ink);
        break;
    // Coin and star have fixed colours, so `fill` and `outline` have no effect on them.
    case Glyph::Coin: drawCoin(cr, cx, cy, s * 0.85); break;
    case Glyph::Star: drawStar(cr, cx, cy, s * 0.95, true); break;
    }
    cairo_restore(cr);
}

void drawCoin(cairo_t* cr, double cx, double cy, double r)
{
    cairo_save(cr);
    pathCircle(cr, cx, cy, r);
    // The minimum keeps the rim visible on small coins: r = 20 gives 3.2, while r = 8 would give
    // 1.28 and gets 1.5.
    fillBall(cr, palette::gold, cx, cy, r, std::max(1.5, r * 0.16));
    pathCircle(cr, cx, cy, r * 0.62);
    strokeFlat(cr, Color::hex(0xd9932a), std::max(1.0, r * 0.12));
    // A small carrot-leaf mark stamped on the coin.
    cairo_move_to(cr, cx, cy + r * 0.35);
    cairo_line_to(cr, cx, cy - r * 0.3);
    cairo_move_to(cr, cx, cy - r * 0.05);
    cairo_line_to(cr, cx - r * 0.25, cy - r * 0.3);
    cairo_move_to(cr, cx, cy - r * 0.05);
    cairo_line_to(cr, cx + r * 0.25, cy - r * 0.3);
    strokeFlat(cr, Color::hex(0xc47f1f), std::max(1.0, r * 0.13));
    gloss(cr, cx - r * 0.2, cy - r * 0.45, r * 0.45, r * 0.25, 0.6);
    cairo_restore(cr);
}

void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled)
{
    cairo_save(cr);
    // A star pointing up reaches r above its centre but only about 0.81 r below, so moving it down
    // by 0.06 r brings it closer to the middle.
    pathStar(cr, cx, cy + r * 0.06, r, r * 0.5, 5);
    if (filled) {
        fillStyledInk(cr, palette::gold, cy - r, cy + r, Color::hex(0x8a4a10), std::max(1.5, r * 0.12));
        // A smaller, translucent star set up and to the left serves as the highlight; an empty
        // slot gets none.
        pathStar(cr, cx - r * 0.08, cy - r * 0.05, r * 0.45, r * 0.22, 5);
        fillFlat(cr, Color::hex(0xfff2a8, 0.8));
    } else {
        fillStyledInk(cr, Color::hex(0x8c7a66), cy - r, cy + r, Color::hex(0x5a4736), std::max(1.5, r * 0.1));
    }
    cairo_restore(cr);
}

void drawShovel(cairo_t* cr, double cx, double cy, double size)
{
    const double s = size / 2.0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -kPi / 4);
    // Handle, grip and blade along the local y axis, blade at the bottom.
    pathRoundedRect(cr, -s * 0.1, -s * 0.95, s * 0.2, s * 1.1, s * 0.08);
    // The gradient limits are in the rotated space too, so the shading runs along the handle.
    fillStyled(cr, palette::wood, -s, s * 0.2, std::max(1.5, s * 0.08));
    pathRoundedRect(cr, -s * 0.28, -s * 1.05, s * 0.56, s * 0.2, s * 0.1);
    fillStyled(cr, palette::red, -s * 1.05, -s * 0.85, std::max(1.5, s * 0.08));
    // The blade comes last because its top edge at 0.12 s covers the handle's end at 0.15 s. Two
    // mirrored curves meet at the tip (0, s).
    cairo_move_to(cr, -s * 0.38, s * 0.12);
    cairo_line_to(cr, s * 0.38, s * 0.12);
    cairo_curve_to(cr, s * 0.42, s * 0.55, s * 0.2, s * 0.85, 0, s * 1.0);
    cairo_curve_to(cr, -s * 0.2, s * 0.85, -s * 0.42, s * 0.55, -s * 0.38, s * 0.12);
    cairo_close_path(cr);
    fillStyled(cr, Color::hex(0xb9c3cf), s * 0.1, s, std::max(1.5, s * 0.08));
    gloss(cr, -s * 0.12, s * 0.4, s * 0.1, s * 0.25, 0.7);
    cairo_restore(cr);
}

}  // namespace art
