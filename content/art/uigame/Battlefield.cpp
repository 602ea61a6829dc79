/*
 * Draws what appears on the field during a stage: the carrot, tile and range markers, tool menu
 * buttons, projectiles and beams. Each builder returns a canvas of its own, and
 * addBattlefieldPictures adds them under the names they are stored by. Sizes and resting
 * directions matter here, because the game scales, turns or cuts several of these pictures. Most
 * shapes are layered, so the order of the drawing calls decides what stays visible.
 */
#include "uigame/GamePictures.h"

#include "common/Button.h"
#include "common/Glyph.h"
#include "common/Rng.h"
#include "common/Shapes.h"
#include "common/Text.h"
#include "subjects/CarrotArt.h"

#include <cmath>
#include <vector>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

Canvas carrot()
{
    Canvas c(44, 62);
    // The shadow goes first so that the carrot stands over it.
    groundShadow(c.cr(), 22, 58, 12, 3.5);
    drawCarrot(c.cr(), 22, 30, 58, 8);
    return c;
}

// The tile marker under an open build panel: a bright dashed frame with a plus.
Canvas tileMarker(const Color& color, bool plus)
{
    Canvas c(68, 64);
    cairo_t* cr = c.cr();
    pathRoundedRect(cr, 3, 3, 62, 58, 10);
    setColor(cr, color.withAlpha(0.22));
    cairo_fill_preserve(cr);
    const double dash[] = {10, 6};
    // Dashes of 10 with gaps of 6 stay set on the context for both strokes. As the same rectangle
    // is traced twice, the coloured dashes, 3 wide, fall on the dark ones, 5 wide, and leave a
    // dark rim of 1 point on either side.
    cairo_set_dash(cr, dash, 2, 0);
    strokeFlat(cr, palette::ink.withAlpha(0.6), 5);
    pathRoundedRect(cr, 3, 3, 62, 58, 10);
    strokeFlat(cr, color, 3);
    // Back to solid lines, or the outline of the plus would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    if (plus) {
        pathRoundedRect(cr, 29, 18, 10, 28, 4);
        pathRoundedRect(cr, 20, 27, 28, 10, 4);
        // The two bars of the plus cross at (34, 32), the centre of the canvas. The winding rule
        // fills the crossing, where even-odd would leave a hole.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        setColor(cr, palette::ink.withAlpha(0.6));
        cairo_set_line_width(cr, 4);
        // The outline is stroked first and the path kept, so the fill then covers the dark lines
        // that run through the crossing.
        cairo_stroke_preserve(cr);
        fillFlat(cr, color);
    }
    return c;
}

// The range circle: radius 100 at scale 1, since the game scales it by range / 100.
Canvas rangeCircle()
{
    Canvas c(200, 200);
    cairo_t* cr = c.cr();
    // The gradient starts at radius 60; nearer the centre the first stop's alpha of 0.05 simply
    // continues. From there the tint strengthens to 0.3 at radius 100.
    cairo_pattern_t* g = cairo_pattern_create_radial(100, 100, 60, 100, 100, 100);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.9, 1, 0.3);
    pathCircle(cr, 100, 100, 98.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    pathCircle(cr, 100, 100, 98.5);
    strokeFlat(cr, Color::hex(0xffffff, 0.85), 3);
    return c;
}

Canvas toolButton(const Color& face, Glyph glyph, const std::string& label)
{
    const ButtonStyle b{.width = 56, .height = 56, .face = face, .glyph = glyph, .glyphSize = 24, .round = true};
    Canvas c = drawButton(b, false);
    // An empty label leaves just the glyph on the button.
    if (!label.empty()) {
        TextStyle t;
        t.size = 11;
        t.outline = inkFor(face);
        t.outlineWidth = 2.4;
        drawText(c.cr(), label, 28, 38, t);
    }
    return c;
}

Canvas maxLevel()
{
    return drawButton({.width = 56, .height = 56, .face = palette::grey, .label = "MAX", .textSize = 15, .round = true},
                      false);
}

Canvas shovelButton()
{
    Canvas c(56, 56);
    cairo_t* cr = c.cr();
    pathCircle(cr, 28, 29, 25);
    fillFlat(cr, Color::hex(0x000000, 0.25));
    pathCircle(cr, 28, 27, 25);
    fillBall(cr, Color::hex(0xffe08a), 28, 27, 25, 2.6);
    drawShovel(cr, 28, 27, 40);
    return c;
}

Canvas selectArrow()
{
    Canvas c(40, 40);
    cairo_save(c.cr());
    drawGlyph(c.cr(), Glyph::ArrowRight, 20, 20, 34, palette::red, palette::ink);
    cairo_restore(c.cr());
    // The arrow points down at the obstacle.
    Canvas turned(40, 40);
    // Moving the origin to the centre before turning makes the picture spin about its middle, and
    // painting at (-20, -20) puts it back over the canvas. With y pointing down, a quarter turn
    // takes a point at (10, 0) to (0, 10), so right becomes down.
    cairo_translate(turned.cr(), 20, 20);
    cairo_rotate(turned.cr(), kPi / 2);
    turned.paint(c, -20, -20);
    return turned;
}

Canvas bolt()
{
    Canvas c(20, 20);
    glow(c.cr(), 10, 10, 10, Color::hex(0xffd27a, 0.8));
    pathCircle(c.cr(), 10, 10, 5);
    fillBall(c.cr(), Color::hex(0xffb347), 10, 10, 5, 1.6);
    return c;
}

// Projectiles that the game turns by (angle - 90) point down at rest.
Canvas dart()
{
    Canvas c(14, 32);
    cairo_t* cr = c.cr();
    for (int side : {-1, 1}) {
        // The side factor mirrors the vane about x = 7: the outer corners are at 1 and 13, the
        // lower ones at 4 and 10.
        pathPolygon(cr, {{7, 3}, {7.0 + side * 6, 1}, {7.0 + side * 3, 9}});
        fillStyled(cr, Color::hex(0x8ee04a), 1, 9, 1.2);
    }
    pathRoundedRect(cr, 5.5, 4, 3, 20, 1.2);
    fillStyled(cr, Color::hex(0x9b5de5), 4, 24, 1.2);
    pathPolygon(cr, {{4, 23}, {10, 23}, {7, 31}});
    fillStyled(cr, Color::hex(0x8ee04a), 23, 31, 1.2);
    return c;
}

Canvas rocket()
{
    Canvas c(20, 40);
    cairo_t* cr = c.cr();
    // The nose points down, so the flame is at the top. It is drawn first, and the fins and body
    // then cover its lower part.
    glow(cr, 10, 6, 8, Color::hex(0xffb030, 0.9));
    pathPolygon(cr, {{6, 4}, {14, 4}, {10, 11}});
    fillFlat(cr, Color::hex(0xfff0a0));
    for (int side : {-1, 1}) {
        pathPolygon(cr, {{10.0 + side * 3, 8}, {10.0 + side * 8, 6}, {10.0 + side * 3, 17}});
        fillStyled(cr, Color::hex(0xe9493b), 6, 17, 1.3);
    }
    cairo_move_to(cr, 6.5, 10);
    cairo_line_to(cr, 6.5, 28);
    cairo_curve_to(cr, 6.5, 34, 13.5, 34, 13.5, 28);
    cairo_line_to(cr, 13.5, 10);
    cairo_close_path(cr);
    fillStyled(cr, Color::hex(0xe8ecf0), 10, 34, 1.6);
    cairo_move_to(cr, 6.5, 28);
    // The nose starts on the body's line at y = 28 but bulges further: its curve reaches 35.5,
    // while the body's reaches 32.5. Drawn later, it hides the body's rounded end.
    cairo_curve_to(cr, 6.5, 38, 13.5, 38, 13.5, 28);
    cairo_close_path(cr);
    fillStyled(cr, Color::hex(0xe9493b), 28, 37, 1.6);
    return c;
}

Canvas disc()
{
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 24, 24);
    // Leaves no current point, so the loop's first line_to acts as a move_to and no stray line
    // leads in from elsewhere.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 28; ++i) {
        const double a = i * kPi / 14;
        // The 28 corners are pi / 14 apart, one full turn, and alternate between radius 23 and 18,
        // which gives 14 teeth.
        const double r = i % 2 ? 18 : 23;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    fillStyled(cr, Color::hex(0xc9d2dc), -23, 23, 2.2);
    pathCircle(cr, 0, 0, 13);
    strokeFlat(cr, Color::hex(0x6f7b8a, 0.6), 1.6);
    pathCircle(cr, 0, 0, 6);
    fillBall(cr, palette::orange, 0, 0, 6, 1.6);
    // Motion streaks so the spin reads.
    for (int i = 0; i < 3; ++i) {
        // The streaks start at 0, 2.1 and 4.2 radians, roughly a third of a turn apart, and each
        // is 0.9 long.
        cairo_arc(cr, 0, 0, 16, i * 2.1, i * 2.1 + 0.9);
        strokeFlat(cr, palette::white.withAlpha(0.7), 2);
    }
    return c;
}

Canvas laserBeam()
{
    Canvas c(28, 170);
    cairo_t* cr = c.cr();
    // The gradient runs across the beam, so its profile is the same along the whole length: clear
    // at both edges and nearly white at x = 14.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 28, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.3, 0.65, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.3, 1, 0.3, 0.65, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.95, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 1, 0.3, 0.65, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.65, 0);
    pathRoundedRect(cr, 0, 4, 28, 162, 14);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glow(cr, 14, 160, 14, Color::hex(0xffb0e0, 0.9));
    return c;
}

// Lightning beams: drawn from the left edge to the right; the game cuts them to the target's
// distance, so each is long enough for any range.
Canvas lightning(std::uint32_t seed)
{
    Canvas c(420, 30);
    cairo_t* cr = c.cr();
    Rng rng(seed);
    std::vector<Point> bolt{{0, 15}};
    // Adds 42 points to the starting one, every 10 points across, with y between about 7 and 23.
    // The forks below draw from the same generator afterwards, so a new step here changes them as
    // well.
    for (double x = 10; x <= 420; x += 10) bolt.push_back({x, 15 + rng.uniform(-8, 8)});
    const struct {
        Color color;
        double width;
    } passes[] = {{Color::hex(0x4fb8ff, 0.35), 12}, {Color::hex(0x8fd8ff, 0.75), 6}, {Color::hex(0xffffff), 2.6}};
    for (const auto& pass : passes) {
        // The passes go from wide and faint to thin and white, so the bright core ends up over its
        // halo. The loop's first line_to repeats the starting point and adds no length.
        cairo_move_to(cr, bolt.front().x, bolt.front().y);
        for (const Point& p : bolt) cairo_line_to(cr, p.x, p.y);
        strokeFlat(cr, pass.color, pass.width);
    }
    // Short forks off the main bolt.
    for (std::size_t i = 3; i + 1 < bolt.size(); i += 5) {
        // With 43 points the forks start at indices 3, 8 and so on to 38, eight in all. Each goes
        // 9 right and 9 up or down, with even odds if unit() is uniform over 0 to 1.
        cairo_move_to(cr, bolt[i].x, bolt[i].y);
        cairo_line_to(cr, bolt[i].x + 9, bolt[i].y + (rng.unit() < 0.5 ? -9 : 9));
    }
    strokeFlat(cr, Color::hex(0xc8ecff, 0.9), 1.6);
    return c;
}

}  // namespace

void addBattlefieldPictures(PictureSet& set)
{
    set.add("ui/diamond.png", carrot());
    set.add("ui/select_null.png", tileMarker(Color::hex(0xfff27a), true));
    set.add("ui/build_circle.png", rangeCircle());
    set.add("ui/level_icon.png", toolButton(palette::green, Glyph::ArrowUp, ""));
    set.add("ui/level_max_icon.png", maxLevel());
    set.add("ui/sell_icon.png", toolButton(palette::orange, Glyph::Coin, ""));
    set.add("ui/tieQiao.png", shovelButton());
    set.add("ui/select_obj_arrow.png", selectArrow());
    set.add("ui/bullet.png", bolt());
    set.add("ui/dc_blt.png", dart());
    set.add("ui/hj_blt.png", rocket());
    set.add("ui/dj_blt.png", disc());
    set.add("ui/jg_blt.png", laserBeam());
    // The seeds are what set the three beams apart; equal seeds would give equal shapes.
    set.add("ui/sd1.png", lightning(11));
    set.add("ui/sd2.png", lightning(22));
    set.add("ui/sd3.png", lightning(33));
}

}  // namespace art
