/*
 * Turns an obstacle number into a finished picture on a canvas of its own. obstacle picks the
 * painter; each painter creates a canvas of fixed size, lays a ground shadow first and then adds
 * shapes from back to front, so the order of calls decides what covers what. Boulders, moss, leaf
 * balls, tree crown and boards come from small helpers that take positions in canvas units with y
 * down. The painters share nothing but the colour constants, and take no random input, so a number
 * gives the same drawing each time.
 */
#include "subjects/ObstacleArt.h"

#include "common/Shapes.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Shared by several painters, so a change here spreads: plank, for instance, colours the barrel,
// sign, crate and cart as well as the cottage's door and carrot sign.
const Color stone = Color::hex(0xa9a9b4);
const Color moss = Color::hex(0x6dbf4a);
const Color leaf = Color::hex(0x4fae3a);
const Color bark = Color::hex(0x9a6234);
const Color plank = Color::hex(0xc98a4b);

// Everything is a fraction of w and h measured up from `base`, so the crack and highlight keep
// their place at any size. With base 56 and h 40, the top is at y = 16. The shadow is included, so
// callers don't add one.
void boulder(cairo_t* cr, double cx, double base, double w, double h, const Color& c)
{
    groundShadow(cr, cx, base - 2, w * 0.55, h * 0.14);
    cairo_move_to(cr, cx - w * 0.5, base - h * 0.12);
    cairo_curve_to(cr, cx - w * 0.55, base - h * 0.7, cx - w * 0.2, base - h, cx + w * 0.05, base - h);
    cairo_curve_to(cr, cx + w * 0.35, base - h, cx + w * 0.55, base - h * 0.65, cx + w * 0.5, base - h * 0.12);
    cairo_curve_to(cr, cx + w * 0.3, base, cx - w * 0.3, base, cx - w * 0.5, base - h * 0.12);
    cairo_close_path(cr);
    fillStyled(cr, c, base - h, base, 2.6);
    // A crack and a highlight facet.
    cairo_move_to(cr, cx + w * 0.1, base - h * 0.8);
    cairo_line_to(cr, cx + w * 0.02, base - h * 0.55);
    cairo_line_to(cr, cx + w * 0.14, base - h * 0.4);
    strokeFlat(cr, inkFor(c).withAlpha(0.5), 1.4);
    gloss(cr, cx - w * 0.15, base - h * 0.78, w * 0.2, h * 0.1, 0.45);
}

// Here `y` is the level of the ragged lower edge, not the top. The hump rises about 5.4 above it
// whatever the width.
void mossCap(cairo_t* cr, double cx, double y, double w)
{
    cairo_move_to(cr, cx - w / 2, y);
    // Even steps lie 1 above y and odd ones 4 below, which makes three drips, at i = 1, 3 and 5.
    // For w = 26 they are about 8.7 apart.
    for (int i = 0; i <= 6; ++i) cairo_line_to(cr, cx - w / 2 + w * i / 6.0, y + (i % 2 ? 4 : -1));
    cairo_curve_to(cr, cx + w * 0.3, y - 7, cx - w * 0.3, y - 7, cx - w / 2, y);
    cairo_close_path(cr);
    fillStyled(cr, moss, y - 6, y + 4, 1.8);
}

void bushBall(cairo_t* cr, double cx, double cy, double r, const Color& c)
{
    pathCircle(cr, cx, cy, r);
    fillBall(cr, c, cx, cy, r, 2.4);
}

// The puff offsets are fractions of w and h. All six ellipses are collected into one path and
// filled by a single call, so the crown is treated as one shape.
void canopy(cairo_t* cr, double cx, double cy, double w, double h, const Color& c)
{
    const Point puffs[] = {{-0.32, 0.1}, {0.32, 0.1}, {0, -0.22}, {-0.18, 0.28}, {0.2, 0.28}, {0, 0.1}};
    for (const Point& p : puffs) pathEllipse(cr, cx + p.x * w, cy + p.y * h, w * 0.3, h * 0.32);
    // The vertical range follows from the puffs: the highest reaches -0.22 - 0.32 = -0.54 of h and
    // the lowest 0.28 + 0.32 = 0.6. Moving a puff means adjusting these factors too.
    fillStyledMerged(cr, c, cy - h * 0.55, cy + h * 0.6, 2.6);
    // Needs its own loop after the fill, as the fill would paint over highlights drawn earlier.
    for (const Point& p : puffs) gloss(cr, cx + p.x * w - w * 0.05, cy + p.y * h - h * 0.15, w * 0.12, h * 0.07, 0.35);
}

void wood(cairo_t* cr, double x, double y, double w, double h, const Color& c)
{
    pathRoundedRect(cr, x, y, w, h, 3);
    fillStyled(cr, c, y, y + h, 2.2);
}

Canvas rock()
{
    Canvas c(64, 60);
    boulder(c.cr(), 32, 56, 50, 40, stone);
    // The boulder's top is at 56 - 40 = 16 and the moss peaks at about 22 - 5.4 = 16.6, so the cap
    // sits just inside the upper outline.
    mossCap(c.cr(), 30, 22, 26);
    return c;
}

Canvas bush()
{
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 32, 54, 26, 6);
    pathCircle(cr, 20, 38, 14);
    pathCircle(cr, 44, 38, 14);
    pathCircle(cr, 32, 30, 17);
    // The range 13 to 52 is the extent of the three circles together: 30 - 17 at the top and 38 +
    // 14 at the bottom.
    fillStyledMerged(cr, leaf, 13, 52, 2.4);
    gloss(cr, 28, 20, 9, 4, 0.4);
    for (const Point& b : {Point{24, 30}, Point{38, 26}, Point{44, 40}, Point{18, 42}, Point{32, 40}}) {
        pathCircle(cr, b.x, b.y, 3.2);
        fillBall(cr, Color::hex(0xe8394d), b.x, b.y, 3.2, 1.2);
    }
    return c;
}

Canvas barrel()
{
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 32, 54, 20, 5);
    cairo_move_to(cr, 17, 12);
    cairo_curve_to(cr, 12, 24, 12, 40, 17, 53);
    cairo_curve_to(cr, 25, 57, 39, 57, 47, 53);
    cairo_curve_to(cr, 52, 40, 52, 24, 47, 12);
    cairo_close_path(cr);
    fillStyled(cr, plank, 10, 56, 2.6);
    for (double x : {25.0, 32.0, 39.0}) {
        cairo_move_to(cr, x, 12);
        // Bends the stave lines outward like the barrel's sides. For x = 25 the control points are
        // at 25 - 7 * 0.3 = 22.9, for 39 at 41.1, and the middle line stays straight.
        cairo_curve_to(cr, x - (32 - x) * 0.3, 30, x - (32 - x) * 0.3, 40, x, 55);
    }
    strokeFlat(cr, inkFor(plank).withAlpha(0.45), 1.2);
    for (double y : {20.0, 45.0}) {
        cairo_move_to(cr, 14, y);
        cairo_curve_to(cr, 24, y + 4, 40, y + 4, 50, y);
        strokeFlat(cr, Color::hex(0x5d6470), 3.4);
    }
    // The lid comes last because the staves start at y = 12, its centre line, and it has to hide
    // their first five units. Its width, 17 to 47, matches the barrel's upper corners.
    pathEllipse(cr, 32, 12, 15, 5);
    fillStyled(cr, plank.lighter(0.15), 7, 17, 2.2);
    return c;
}

Canvas sign()
{
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 32, 55, 12, 3.5);
    // The post is drawn before the boards, so it shows only between them, from y = 28 to 33, and
    // below the lower one.
    wood(cr, 29, 22, 6, 34, bark);
    pathRoundedPolygon(cr, {{8, 10}, {46, 10}, {56, 19}, {46, 28}, {8, 28}}, 3);
    fillStyled(cr, plank, 10, 28, 2.4);
    cairo_move_to(cr, 15, 19);
    cairo_line_to(cr, 40, 19);
    strokeFlat(cr, inkFor(plank).withAlpha(0.4), 1.2);
    pathRoundedPolygon(cr, {{14, 33}, {46, 33}, {46, 46}, {14, 46}, {6, 39.5}}, 3);
    fillStyled(cr, plank.darker(0.05), 33, 46, 2.4);
    return c;
}

Canvas crate()
{
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 32, 55, 24, 5);
    pathRoundedRect(cr, 10, 12, 44, 42, 3);
    fillStyled(cr, plank, 12, 54, 2.6);
    pathRoundedRect(cr, 15, 17, 34, 32, 2);
    strokeFlat(cr, inkFor(plank).withAlpha(0.6), 1.6);
    cairo_move_to(cr, 16, 18);
    cairo_line_to(cr, 48, 48);
    cairo_move_to(cr, 48, 18);
    cairo_line_to(cr, 16, 48);
    // The cross is stroked twice, dark at width 5 and then light at width 3, which leaves a dark
    // edge of 1 on each side. Both diagonals share each pass; finishing one beam before the other
    // would draw a dark edge across their crossing.
    strokeFlat(cr, inkFor(plank), 5);
    cairo_move_to(cr, 16, 18);
    cairo_line_to(cr, 48, 48);
    cairo_move_to(cr, 48, 18);
    cairo_line_to(cr, 16, 48);
    strokeFlat(cr, plank.lighter(0.1), 3);
    return c;
}

Canvas stump()
{
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 32, 54, 24, 5);
    cairo_move_to(cr, 12, 28);
    cairo_line_to(cr, 10, 52);
    cairo_curve_to(cr, 22, 57, 42, 57, 54, 52);
    cairo_line_to(cr, 52, 28);
    cairo_close_path(cr);
    fillStyled(cr, bark, 28, 56, 2.6);
    // The cut face spans x = 12 to 52, exactly the upper corners of the trunk, and so hides its
    // straight top edge. The rings below use the ratio 0.35, which is this ellipse's 7 / 20.
    pathEllipse(cr, 32, 28, 20, 7);
    fillStyled(cr, Color::hex(0xe6c38a), 21, 35, 2.2);
    for (double r : {13.0, 7.0}) {
        pathEllipse(cr, 32, 28, r, r * 0.35);
        strokeFlat(cr, Color::hex(0xb58a54), 1.2);
    }
    // A little mushroom at its foot.
    cairo_move_to(cr, 49, 51);
    cairo_line_to(cr, 50, 44);
    strokeFlat(cr, Color::hex(0xf3ead8), 3);
    pathEllipse(cr, 50, 43, 6, 4);
    fillStyled(cr, Color::hex(0xe8394d), 39, 47, 1.6);
    return c;
}

Canvas mushrooms()
{
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 32, 54, 24, 5);
    const struct {
        double x, h, r;
    } caps[] = {{22, 22, 12}, {42, 16, 9}, {33, 30, 15}};
    for (const auto& m : caps) {
        pathRoundedRect(cr, m.x - m.r * 0.35, 54 - m.h, m.r * 0.7, m.h, m.r * 0.3);
        fillStyled(cr, Color::hex(0xf6ecd6), 54 - m.h, 54, 2);
        // The cap's edge lies 2 below the stem's top, so no gap can show. For h = 30 the stem ends
        // at y = 24 and the cap's edge is at 26.
        cairo_move_to(cr, m.x - m.r, 54 - m.h + 2);
        cairo_curve_to(cr, m.x - m.r, 54 - m.h - m.r * 1.1, m.x + m.r, 54 - m.h - m.r * 1.1, m.x + m.r, 54 - m.h + 2);
        cairo_close_path(cr);
        fillStyled(cr, Color::hex(0xe8394d), 54 - m.h - m.r, 54 - m.h + 2, 2.2);
        for (const Point& d : {Point{-0.45, -0.25}, Point{0.2, -0.55}, Point{0.5, -0.1}}) {
            pathCircle(cr, m.x + d.x * m.r, 54 - m.h + d.y * m.r, m.r * 0.16);
            fillFlat(cr, palette::white);
        }
    }
    return c;
}

Canvas pumpkin()
{
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 32, 54, 24, 5);
    const Color orange = Color::hex(0xff9130);
    // The ribs run from the outside in, so the middle one lies on top and each pair tucks behind
    // the next. Those at 13 pass the test for more than 10 and come out darker.
    for (double dx : {-13.0, 13.0, -6.0, 6.0, 0.0}) {
        pathEllipse(cr, 32 + dx, 38, 12, 16);
        fillStyled(cr, std::abs(dx) > 10 ? orange.darker(0.1) : orange, 22, 54, 2.2);
    }
    cairo_move_to(cr, 32, 23);
    cairo_curve_to(cr, 31, 17, 34, 13, 37, 12);
    strokeFlat(cr, Color::hex(0x4a7d2b), 4);
    cairo_move_to(cr, 34, 18);
    cairo_curve_to(cr, 40, 14, 46, 18, 44, 24);
    strokeFlat(cr, leaf, 2);
    return c;
}

Canvas haystack()
{
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 32, 54, 26, 5);
    const Color hay = Color::hex(0xf0c95a);
    cairo_move_to(cr, 6, 53);
    cairo_curve_to(cr, 6, 20, 18, 10, 32, 10);
    cairo_curve_to(cr, 46, 10, 58, 20, 58, 53);
    cairo_close_path(cr);
    fillStyled(cr, hay, 10, 54, 2.6);
    for (int i = 0; i < 9; ++i) {
        const double x = 12 + i * 5;
        cairo_move_to(cr, x, 50);
        // Remainders of i vary the straws in a fixed pattern: the lean alternates between 3 and -2
        // and the tops cycle through y = 24, 28 and 32. For i = 4 the straw runs from (32, 50) to
        // (30, 28).
        cairo_line_to(cr, x + (i % 2 ? 3 : -2), 24 + (i % 3) * 4);
    }
    strokeFlat(cr, Color::hex(0xc99a2e), 1.3);
    cairo_move_to(cr, 7, 36);
    cairo_curve_to(cr, 22, 41, 42, 41, 57, 36);
    strokeFlat(cr, Color::hex(0xb0532c), 3);
    return c;
}

Canvas snowman()
{
    Canvas c(64, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 32, 55, 20, 5);
    const Color snow = Color::hex(0xf4f9ff);
    pathCircle(cr, 32, 42, 14);
    fillBall(cr, snow, 32, 42, 14, 2.4);
    pathCircle(cr, 32, 22, 10);
    fillBall(cr, snow, 32, 22, 10, 2.4);
    pathPolygon(cr, {{32, 22}, {44, 24}, {32, 26}});
    fillStyled(cr, Color::hex(0xff8a1e), 22, 26, 1.4);
    for (double x : {28.0, 35.0}) {
        pathCircle(cr, x, 19, 1.6);
        fillFlat(cr, palette::ink);
    }
    pathRoundedRect(cr, 22, 8, 20, 5, 2);
    fillStyled(cr, Color::hex(0x3b3f4a), 8, 13, 1.6);
    pathRoundedRect(cr, 26, 0.5, 12, 9, 2);
    fillStyled(cr, Color::hex(0x3b3f4a), 1, 9, 1.6);
    // The scarf comes after both balls because it covers their seam: the head ends at y = 32 and
    // the body begins at 28.
    cairo_move_to(cr, 22, 31);
    cairo_curve_to(cr, 28, 34, 36, 34, 42, 31);
    strokeFlat(cr, Color::hex(0xe23b3b), 4);
    return c;
}

Canvas fallenLog()
{
    Canvas c(136, 64);
    cairo_t* cr = c.cr();
    groundShadow(cr, 68, 56, 62, 7);
    pathRoundedRect(cr, 10, 22, 112, 32, 15);
    fillStyled(cr, bark, 22, 54, 2.6);
    for (double x : {30.0, 52.0, 80.0, 102.0}) {
        cairo_move_to(cr, x, 26);
        cairo_curve_to(cr, x + 6, 34, x - 4, 42, x + 4, 50);
    }
    strokeFlat(cr, inkFor(bark).withAlpha(0.4), 1.4);
    // The sawn end covers the log's rounded right tip, which stops at x = 122, while this ellipse
    // reaches from 111 to 129.
    pathEllipse(cr, 120, 38, 9, 15);
    fillStyled(cr, Color::hex(0xe6c38a), 23, 53, 2.2);
    pathEllipse(cr, 120, 38, 5, 9);
    strokeFlat(cr, Color::hex(0xb58a54), 1.2);
    mossCap(cr, 50, 24, 30);
    bushBall(cr, 20, 20, 9, leaf);
    bushBall(cr, 32, 16, 8, leaf.lighter(0.1));
    return c;
}

Canvas rockPair()
{
    Canvas c(136, 64);
    boulder(c.cr(), 44, 58, 66, 48, stone);
    // Painted second and based 2 lower, so the small boulder stands in front. The two overlap
    // between x = 73 and 77.
    boulder(c.cr(), 98, 60, 50, 34, stone.darker(0.05));
    mossCap(c.cr(), 40, 17, 30);
    return c;
}

Canvas cart()
{
    Canvas c(136, 64);
    cairo_t* cr = c.cr();
    groundShadow(cr, 68, 57, 60, 6);
    // Hay heaped in a wooden cart.
    const Color hay = Color::hex(0xf0c95a);
    cairo_move_to(cr, 22, 30);
    cairo_curve_to(cr, 30, 4, 100, 2, 112, 30);
    cairo_close_path(cr);
    fillStyled(cr, hay, 6, 30, 2.4);
    // Drawn over the hay so that the box, starting at y = 26, hides the heap's flat lower edge at
    // 30.
    pathRoundedRect(cr, 14, 26, 108, 20, 3);
    fillStyled(cr, plank, 26, 46, 2.6);
    for (double x : {40.0, 68.0, 96.0}) {
        cairo_move_to(cr, x, 27);
        cairo_line_to(cr, x, 45);
    }
    strokeFlat(cr, inkFor(plank).withAlpha(0.5), 1.4);
    cairo_move_to(cr, 122, 36);
    cairo_line_to(cr, 134, 44);
    strokeFlat(cr, bark, 4);
    for (double x : {36.0, 100.0}) {
        pathCircle(cr, x, 49, 12);
        fillStyled(cr, bark, 37, 61, 2.6);
        pathCircle(cr, x, 49, 4);
        fillStyled(cr, Color::hex(0x5d6470), 45, 53, 1.6);
        for (int i = 0; i < 4; ++i) {
            // Four steps of 45 degrees, each drawing a spoke and its opposite, give eight per
            // wheel. They run from the hub's radius of 4 to 10, leaving 2 units of rim on a wheel
            // of radius 12.
            const double a = i * kPi / 4;
            cairo_move_to(cr, x + 4 * std::cos(a), 49 + 4 * std::sin(a));
            cairo_line_to(cr, x + 10 * std::cos(a), 49 + 10 * std::sin(a));
            cairo_move_to(cr, x - 4 * std::cos(a), 49 - 4 * std::sin(a));
            cairo_line_to(cr, x - 10 * std::cos(a), 49 - 10 * std::sin(a));
        }
        strokeFlat(cr, inkFor(bark), 1.6);
    }
    return c;
}

Canvas bigTree()
{
    Canvas c(136, 128);
    cairo_t* cr = c.cr();
    groundShadow(cr, 68, 118, 54, 9);
    cairo_move_to(cr, 56, 120);
    cairo_curve_to(cr, 60, 100, 60, 80, 58, 60);
    cairo_line_to(cr, 78, 60);
    cairo_curve_to(cr, 76, 80, 76, 100, 82, 120);
    cairo_close_path(cr);
    fillStyled(cr, bark, 60, 120, 2.6);
    // The crown comes after the trunk and reaches down to 46 + 0.6 * 76 = 91.6, covering the
    // trunk's straight top at y = 60.
    canopy(cr, 68, 46, 118, 76, leaf);
    for (const Point& a : {Point{44, 50}, Point{84, 34}, Point{92, 60}, Point{58, 26}}) {
        pathCircle(cr, a.x, a.y, 4);
        fillBall(cr, Color::hex(0xe8394d), a.x, a.y, 4, 1.2);
    }
    return c;
}

Canvas cottage()
{
    Canvas c(136, 128);
    cairo_t* cr = c.cr();
    groundShadow(cr, 68, 120, 60, 8);
    pathRoundedRect(cr, 24, 58, 88, 62, 4);
    fillStyled(cr, Color::hex(0xf3e2bf), 58, 120, 2.6);
    // The roof overlaps the wall by 6 units, from y = 58 to 64, which hides the wall's top edge.
    pathRoundedPolygon(cr, {{10, 64}, {68, 14}, {126, 64}}, 6);
    fillStyled(cr, Color::hex(0xe0523f), 14, 64, 2.8);
    for (double y : {34.0, 48.0}) {
        // The factor 1.1 keeps the tile lines just inside the roof, whose half-width grows by 58 /
        // 50 = 1.16 per unit. At y = 34 the line reaches 22 from the middle and the roof 23.2.
        cairo_move_to(cr, 68 - (y - 14) * 1.1, y);
        cairo_line_to(cr, 68 + (y - 14) * 1.1, y);
    }
    strokeFlat(cr, Color::hex(0xa8332a, 0.6), 1.6);
    pathRoundedRect(cr, 58, 84, 22, 36, 10);
    fillStyled(cr, plank, 84, 120, 2.4);
    pathCircle(cr, 74, 103, 2);
    fillFlat(cr, palette::gold);
    pathRoundedRect(cr, 32, 72, 18, 18, 3);
    fillStyled(cr, Color::hex(0x8fd3f4), 72, 90, 2.2);
    pathRoundedRect(cr, 88, 72, 18, 18, 3);
    fillStyled(cr, Color::hex(0x8fd3f4), 72, 90, 2.2);
    pathRoundedRect(cr, 92, 20, 12, 22, 2);
    fillStyled(cr, Color::hex(0xb8aaa0), 20, 42, 2.2);
    // A carrot sign over the door: this is a rabbit house.
    pathRoundedRect(cr, 52, 62, 34, 14, 4);
    fillStyled(cr, plank, 62, 76, 2);
    pathPolygon(cr, {{60, 69}, {76, 66}, {76, 72}});
    fillFlat(cr, Color::hex(0xff8a1e));
    return c;
}

Canvas crystalRock()
{
    Canvas c(136, 128);
    cairo_t* cr = c.cr();
    boulder(cr, 66, 122, 120, 86, stone.darker(0.05));
    boulder(cr, 100, 124, 56, 40, stone);
    const struct {
        double x, h, w;
    } crystals[] = {{44, 54, 16}, {58, 70, 20}, {76, 50, 15}};
    for (const auto& k : crystals) {
        const double base = 60;
        pathPolygon(cr, {{k.x - k.w / 2, base},
                         {k.x - k.w / 2, base - k.h * 0.7},
                         {k.x, base - k.h},
                         {k.x + k.w / 2, base - k.h * 0.7},
                         {k.x + k.w / 2, base}});
        fillStyled(cr, Color::hex(0x9ad8ff), base - k.h, base, 2.4);
        // A pale overlay on the right half makes that side look lit. It shares the tip and right
        // shoulder with the crystal beneath, so the 0.7 must change in both polygons together.
        pathPolygon(cr, {{k.x, base - k.h}, {k.x + k.w / 2, base - k.h * 0.7}, {k.x + k.w / 2, base}, {k.x + 2, base}});
        fillFlat(cr, palette::white.withAlpha(0.3));
    }
    mossCap(cr, 96, 86, 30);
    return c;
}

// Draws both presents from the same shapes; only colours and dots differ. Dots go on before the
// lid and ribbon, which may cover them.
Canvas gift(const Color& box, const Color& ribbon, bool dots)
{
    Canvas c(60, 60);
    cairo_t* cr = c.cr();
    groundShadow(cr, 30, 55, 24, 5);
    pathRoundedRect(cr, 9, 24, 42, 31, 3);
    fillStyled(cr, box, 24, 55, 2.6);
    if (dots) {
        for (const Point& d : {Point{16, 32}, Point{42, 34}, Point{18, 47}, Point{40, 48}})
            pathCircle(cr, d.x, d.y, 2.5);
        fillFlat(cr, palette::white.withAlpha(0.85));
    }
    pathRoundedRect(cr, 6, 16, 48, 12, 3);
    fillStyled(cr, box.lighter(0.1), 16, 28, 2.6);
    // The ribbon's height of 39 runs from the lid's top at y = 16 to the box's bottom at 55, so it
    // crosses both in one piece and has to follow them.
    cairo_rectangle(cr, 26, 16, 8, 39);
    fillStyled(cr, ribbon, 16, 55, 2);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 30, 16);
        cairo_curve_to(cr, 30 + side * 6, 2, 30 + side * 20, 4, 30 + side * 14, 14);
        cairo_curve_to(cr, 30 + side * 10, 18, 30 + side * 4, 17, 30, 16);
        cairo_close_path(cr);
        fillStyled(cr, ribbon, 3, 18, 2);
    }
    pathCircle(cr, 30, 15, 4);
    fillBall(cr, ribbon, 30, 15, 4, 1.8);
    gloss(cr, 20, 30, 8, 3, 0.4);
    return c;
}

}  // namespace

// The number also fixes the canvas size: 64 by 60 for 1 to 10, 136 by 64 for 11 to 13, 136 by 128
// for 14 to 16, and 60 by 60 for the two gifts. Any other number throws.
Canvas obstacle(int id)
{
    switch (id) {
    case 1: return rock();
    case 2: return bush();
    case 3: return barrel();
    case 4: return sign();
    case 5: return crate();
    case 6: return stump();
    case 7: return mushrooms();
    case 8: return pumpkin();
    case 9: return haystack();
    case 10: return snowman();
    case 11: return fallenLog();
    case 12: return rockPair();
    case 13: return cart();
    case 14: return bigTree();
    case 15: return cottage();
    case 16: return crystalRock();
    case 17: return gift(Color::hex(0xe9493b), palette::gold, false);
    case 18: return gift(Color::hex(0x3fa4e8), Color::hex(0xff7fb0), true);
    default: throw std::out_of_range("no obstacle picture " + std::to_string(id));
    }
}

}  // namespace art
