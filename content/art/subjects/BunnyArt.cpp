/*
 * Draws the enemy figures as stacks of small pictures, all from one table of colours, sizes and
 * options. bunnyParts looks up the row for a kind, makes a Place from its scale and calls foot,
 * ear, body, accessory and eyes; each paints around its own pivot through a PartPainter and uses
 * the Place only to position the finished part. Two coordinate systems meet here: drawing runs in
 * pixels with y down, placement in figure space with y up. No state is kept between calls but the
 * constant table, and bunnyBlink repeats the eye step with the eyes shut.
 */
#include "subjects/BunnyArt.h"

#include "common/Shapes.h"
#include "subjects/PartPainter.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Accessory { None, Scarf, Helmet, Sprout, Bow, Goggles, Headband, Crown, Beanie, NurseCap };
// Marks are painted into the body picture itself, while an accessory becomes a part of its own
// with its own texture.
enum class Mark { None, Patch, Bolts, Stars, Flakes };

// One row of the table. Rows are filled by position, so adding or moving a field means changing
// every row to match.
struct Look {
    Color fur;
    Color belly;
    Color innerEar;
    double scale;
    // The fourth kind's 36 at scale 0.80 gives ears 28.8 pixels long, still longer than the fifth
    // kind's 28 at scale 1.00.
    double earLength;  // in body units
    bool lop;
    Accessory accessory;
    Mark mark;
    // Colours the accessory, the bolts and the stars. A patch uses darkened fur and flakes are
    // white, so a row with neither accessory nor mark leaves this empty.
    Color accent;
};

// Returns a reference into a static table, so callers may hold on to it. Kinds count from 1 and
// rows from 0: kind 13 reads row 12, while 0 and 14 throw std::out_of_range before the table is
// indexed.
const Look& look(int kind)
{
    // Raising kBunnyKinds without adding a row still compiles, but the last row is then
    // value-initialised and has scale 0.
    static const Look looks[kBunnyKinds] = {
        {Color::hex(0xf6f1ea),
         Color::hex(0xffffff),
         Color::hex(0xffb0c4),
         0.85,
         30,
         false,
         Accessory::None,
         Mark::None,
         {}},
        {Color::hex(0xb3b8c6), Color::hex(0xe4e7ee), Color::hex(0xffb7c9), 0.90, 29, false, Accessory::Scarf,
         Mark::Patch, Color::hex(0x3c8fe0)},
        {Color::hex(0xc8915a),
         Color::hex(0xf3d9b8),
         Color::hex(0xf7b0a0),
         0.95,
         30,
         true,
         Accessory::None,
         Mark::None,
         {}},
        {Color::hex(0xffde5c), Color::hex(0xfff3b8), Color::hex(0xffa84d), 0.80, 36, false, Accessory::None,
         Mark::Bolts, Color::hex(0xff7b1a)},
        {Color::hex(0x8cc6ff), Color::hex(0xdcefff), Color::hex(0xffb3d0), 1.00, 28, false, Accessory::Helmet,
         Mark::None, Color::hex(0xa7b4c2)},
        {Color::hex(0x95dc83), Color::hex(0xe2f7d8), Color::hex(0xffc0b0), 1.00, 28, false, Accessory::Sprout,
         Mark::None, Color::hex(0x3fa83a)},
        {Color::hex(0xffa9cd), Color::hex(0xffe3ef), Color::hex(0xff7fb0), 1.05, 29, false, Accessory::Bow, Mark::None,
         Color::hex(0xd6337a)},
        {Color::hex(0xffa75a), Color::hex(0xffe0c0), Color::hex(0xffc4a0), 1.05, 30, false, Accessory::Goggles,
         Mark::None, Color::hex(0x6b4a2f)},
        {Color::hex(0xb59cff), Color::hex(0xe8defe), Color::hex(0xffb3e6), 1.10, 31, false, Accessory::None,
         Mark::Stars, Color::hex(0xffe066)},
        {Color::hex(0x5d5872), Color::hex(0x9d97b3), Color::hex(0xd98aa8), 1.10, 30, false, Accessory::Headband,
         Mark::None, Color::hex(0xe23b3b)},
        {Color::hex(0xe9584a), Color::hex(0xffd9c9), Color::hex(0xffb0a0), 1.35, 31, false, Accessory::Crown,
         Mark::None, Color::hex(0xffc83a)},
        {Color::hex(0x47c4cc), Color::hex(0xdcf7f7), Color::hex(0xffb3c7), 1.00, 30, false, Accessory::Beanie,
         Mark::Flakes, Color::hex(0xe8473d)},
        {Color::hex(0xd58be6), Color::hex(0xf7e6fb), Color::hex(0xffb0d8), 1.00, 29, false, Accessory::NurseCap,
         Mark::None, Color::hex(0xff4f7a)},
    };
    if (kind < 1 || kind > kBunnyKinds) throw std::out_of_range("no enemy kind " + std::to_string(kind));
    return looks[kind - 1];
}

// Kind 2 with part "body" gives "tuzi2_body".
std::string texture(int kind, const char* part)
{
    return "tuzi" + std::to_string(kind) + "_" + part;
}

// Figure-space position of a point given in body units around the body centre (y down).
struct Place {
    double s;
    double bodyY;
    double x(double bx) const { return bx * s; }
    // Subtracting turns y down into y up. At scale 1.00 bodyY is 3, so the front foot's 20 lands
    // at -17 and the ear root's -18 at 21.
    double y(double by) const { return bodyY - by * s; }
};

// Only leaves the outline as the current path, so the caller can either fill it or clip to it.
// Four curves meet at the top, right, bottom and left extremes: 52 units wide and 43 tall, from
// -21 above the centre to 22 below.
void bodyPath(cairo_t* cr, double s)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -21 * s);
    cairo_curve_to(cr, 16 * s, -21 * s, 26 * s, -10 * s, 26 * s, 3 * s);
    cairo_curve_to(cr, 26 * s, 16 * s, 15 * s, 22 * s, 0, 22 * s);
    cairo_curve_to(cr, -15 * s, 22 * s, -26 * s, 16 * s, -26 * s, 3 * s);
    cairo_curve_to(cr, -26 * s, -10 * s, -16 * s, -21 * s, 0, -21 * s);
    cairo_close_path(cr);
}

// Called by body under its clip and after the belly, so marks lie over the belly and are cut off
// at the fur outline. They are all centred at negative x, on the back half, away from the face.
void drawMarks(cairo_t* cr, const Look& l, double s)
{
    switch (l.mark) {
    case Mark::None: break;
    case Mark::Patch:
        cairo_save(cr);
        bodyPath(cr, s);
        cairo_clip(cr);
        pathEllipse(cr, -14 * s, -8 * s, 13 * s, 11 * s);
        fillFlat(cr, l.fur.darker(0.2).withAlpha(0.7));
        cairo_restore(cr);
        break;
    case Mark::Bolts:
        // Side 0 is the upper bolt at (-6, -10), side 1 the lower one at (-16, 2). Each reaches
        // from 6 units above its anchor to 7 below, the same span handed to fillStyled.
        for (int side : {0, 1}) {
            const double bx = (side ? -16 : -6) * s, by = (side ? 2 : -10) * s;
            pathPolygon(cr, {{bx, by - 6 * s},
                             {bx + 4 * s, by - 6 * s},
                             {bx + 1.5 * s, by - 1 * s},
                             {bx + 5 * s, by - 1 * s},
                             {bx - 1 * s, by + 7 * s},
                             {bx + 0.5 * s, by + 1 * s},
                             {bx - 2.5 * s, by + 1 * s}});
            fillStyled(cr, l.accent, by - 6 * s, by + 7 * s, 1.2);
        }
        break;
    case Mark::Stars:
        for (const Point& p : {Point{-14, -6}, Point{-6, -14}, Point{-17, 8}}) {
            pathStar(cr, p.x * s, p.y * s, 4.2 * s, 2 * s, 5);
            fillStyled(cr, l.accent, (p.y - 4) * s, (p.y + 4) * s, 1.2);
        }
        break;
    case Mark::Flakes:
        // Snowflakes caught in the fur: six thin spokes each.
        for (const Point& p : {Point{-15, -4}, Point{-5, -13}, Point{-18, 9}, Point{-3, 2}}) {
            // Each line runs through the centre, so three of them at 0, 60 and 120 degrees make
            // six arms of 3.6 units.
            for (int spoke = 0; spoke < 3; ++spoke) {
                const double a = spoke * kPi / 3;
                cairo_move_to(cr, (p.x - 3.6 * std::cos(a)) * s, (p.y - 3.6 * std::sin(a)) * s);
                cairo_line_to(cr, (p.x + 3.6 * std::cos(a)) * s, (p.y + 3.6 * std::sin(a)) * s);
            }
        }
        // All twelve lines are stroked as one path, so the translucent white does not build up
        // where they cross.
        strokeFlat(cr, palette::white.withAlpha(0.9), 1.3 * s);
        break;
    }
}

// Paints from back to front: tail, fur, belly, marks, gloss, then the face. The box passed to
// PartPainter is wider than the body because the tail reaches x = -32.2 and the nose 27.3, against
// 26 for the outline.
Part body(int kind, const Look& l, const Place& at)
{
    const double s = l.scale;
    PartPainter p(-34 * s, -23 * s, 29 * s, 24 * s);
    cairo_t* cr = p.cr();
    // Tail behind the body: a small cloud of fur.
    for (const Point& c : {Point{-27, 5}, Point{-24, 0}, Point{-25, 10}}) {
        pathCircle(cr, c.x * s, c.y * s, 5.2 * s);
    }
    fillStyled(cr, l.belly, -6 * s, 15 * s, 2.2);
    bodyPath(cr, s);
    fillStyled(cr, l.fur, -21 * s, 22 * s, 2.6);
    cairo_save(cr);
    // The outline is built a second time to serve as the clip. The belly, marks and gloss that
    // follow would otherwise spill over the edge.
    bodyPath(cr, s);
    cairo_clip(cr);
    pathEllipse(cr, 8 * s, 10 * s, 14 * s, 11 * s);
    fillFlat(cr, l.belly.withAlpha(0.95));
    drawMarks(cr, l, s);
    gloss(cr, -4 * s, -13 * s, 14 * s, 5 * s, 0.5);
    // Ends the clip before the face is drawn, since the nose sticks out past the body's right
    // edge.
    cairo_restore(cr);
    // Cheek, nose and mouth on the right side of the face.
    pathEllipse(cr, 17 * s, 5 * s, 5 * s, 3 * s);
    fillFlat(cr, Color::hex(0xff7f9f, 0.45));
    pathEllipse(cr, 24.5 * s, 0.5 * s, 2.8 * s, 2.2 * s);
    setColor(cr, Color::hex(0xff6f94));
    // Preserving the path lets the same ellipse be outlined by the next stroke.
    cairo_fill_preserve(cr);
    strokeFlat(cr, inkFor(l.fur), 1.1);
    cairo_move_to(cr, 24.5 * s, 2.6 * s);
    cairo_line_to(cr, 24.2 * s, 4.6 * s);
    cairo_curve_to(cr, 23.5 * s, 6.2 * s, 21.5 * s, 6.2 * s, 21 * s, 4.8 * s);
    // The floor keeps the mouth visible on small kinds: scale 0.80 would give 0.88 and gets 1.0,
    // while scale 1.35 gives 1.485.
    strokeFlat(cr, inkFor(l.fur), std::max(1.0, 1.1 * s));
    return p.part("body", texture(kind, "body"), at.x(0), at.y(0), 2);
}

// Draws the ear upright with its root at the pivot, after rotating the context, so the tilt is
// baked into the picture and the Part carries only a position. The back ear is darker and has z 1,
// behind the body's 2; the front ear has z 4, before it.
Part ear(int kind, const Look& l, const Place& at, bool front)
{
    const double s = l.scale;
    const double len = l.earLength * s, w = 11 * s;
    // Degrees, clockwise when positive as y points down. Negative values lean the ear to the left,
    // away from the face, and the back ear leans further so both can be seen.
    double tilt = front ? -6 : -24;
    // Beyond -90 the ear swings past horizontal, which makes it hang instead of stand.
    if (l.lop) tilt = front ? -112 : -132;
    const double reach = len + 3;
    PartPainter p(-reach, -reach, reach, reach * 0.3);
    cairo_t* cr = p.cr();
    cairo_rotate(cr, tilt * kPi / 180);
    const Color fur = front ? l.fur : l.fur.darker(0.14);
    cairo_move_to(cr, -w / 2, 2 * s);
    cairo_curve_to(cr, -w * 0.7, -len * 0.5, -w * 0.4, -len, 0, -len);
    cairo_curve_to(cr, w * 0.4, -len, w * 0.7, -len * 0.5, w / 2, 2 * s);
    cairo_close_path(cr);
    fillStyled(cr, fur, -len, 0, 2.4);
    cairo_move_to(cr, -w * 0.22, -2 * s);
    // The inner ear stops at 0.86 of the length, leaving a rim of fur around the tip.
    cairo_curve_to(cr, -w * 0.38, -len * 0.5, -w * 0.2, -len * 0.86, 0, -len * 0.86);
    cairo_curve_to(cr, w * 0.2, -len * 0.86, w * 0.38, -len * 0.5, w * 0.22, -2 * s);
    cairo_close_path(cr);
    fillFlat(cr, (front ? l.innerEar : l.innerEar.darker(0.12)).withAlpha(0.9));
    const double bx = front ? 3 : -7;
    return p.part(front ? "ear_f" : "ear_b", texture(kind, front ? "ear_f" : "ear_b"), at.x(bx), at.y(-18),
                  front ? 4 : 1);
}

// Both feet share one drawing and differ in shade, place and depth: the back foot has z 0, behind
// everything, and the front foot z 3, over the body but under the front ear.
Part foot(int kind, const Look& l, const Place& at, bool front)
{
    const double s = l.scale;
    PartPainter p(-8 * s, -5 * s, 8 * s, 5 * s);
    cairo_t* cr = p.cr();
    pathEllipse(cr, 0, 0, 7.5 * s, 4.6 * s);
    fillStyled(cr, front ? l.fur.darker(0.04) : l.fur.darker(0.2), -4.6 * s, 4.6 * s, 2.2);
    // Takes only -1 and 1, giving two toe lines that start 0.6 units apart and spread to 1.6
    // toward the front.
    for (int i = -1; i <= 1; i += 2) {
        cairo_move_to(cr, 3.5 * s + i * 0.2, -1.5 * s * i * 0.2 - 1.2 * s);
        cairo_line_to(cr, 5.8 * s, -0.8 * s * i);
    }
    strokeFlat(cr, inkFor(l.fur).withAlpha(0.6), 1.0);
    return p.part(front ? "foot_f" : "foot_b", texture(kind, front ? "foot_f" : "foot_b"), at.x(front ? 10 : -11),
                  at.y(front ? 20 : 19), front ? 3 : 0);
}

void eyePair(cairo_t* cr, double s, bool open)
{
    const Color ink = Color::hex(0x2b1b18);
    if (open) {
        pathEllipse(cr, -5 * s, 0, 4.2 * s, 5.6 * s);
        pathEllipse(cr, 6 * s, -1 * s, 2.9 * s, 5 * s);
        fillFlat(cr, ink);
        pathCircle(cr, -6.3 * s, -2.2 * s, 1.8 * s);
        pathCircle(cr, 5.2 * s, -2.8 * s, 1.2 * s);
        fillFlat(cr, palette::white);
        pathCircle(cr, -3.6 * s, 2.2 * s, 0.8 * s);
        fillFlat(cr, palette::white.withAlpha(0.8));
    } else {
        cairo_move_to(cr, -9 * s, 0.5 * s);
        cairo_curve_to(cr, -7 * s, -3 * s, -3 * s, -3 * s, -1 * s, 0.5 * s);
        cairo_move_to(cr, 3.5 * s, 0);
        cairo_curve_to(cr, 4.5 * s, -2.6 * s, 7.2 * s, -2.6 * s, 8.2 * s, 0);
        // The width follows the scale, 1.6 at scale 0.80 and 2.7 at 1.35; the floor of 1.4 takes
        // over only below scale 0.7.
        strokeFlat(cr, ink, std::max(1.4, 2 * s));
    }
}

// Open and closed eyes use the same box, pivot, place and bone, and only the texture name differs.
// Trimming is off because the closed arcs cover less than the open eyes, and a trimmed picture
// would shift when swapped in.
Part eyes(int kind, const Look& l, const Place& at, bool open)
{
    const double s = l.scale;
    PartPainter p(-10 * s, -7 * s, 10 * s, 7 * s);
    eyePair(p.cr(), s, open);
    return p.part("eye", texture(kind, open ? "eye" : "blink"), at.x(14), at.y(-5), 6, false);
}

// Each case paints around its own attachment point and returns a part on bone "acc" with z 5, over
// the front ear at 4 and under the eyes at 6. Within a case, later shapes hide the joints of
// earlier ones, so the drawing order matters.
Part accessory(int kind, const Look& l, const Place& at)
{
    const double s = l.scale;
    const Color a = l.accent;
    switch (l.accessory) {
    case Accessory::Scarf: {
        PartPainter p(-26 * s, -7 * s, 22 * s, 12 * s);
        cairo_t* cr = p.cr();
        // The hanging end comes first, so the band drawn next covers where it is attached.
        cairo_move_to(cr, -18 * s, 8 * s);
        cairo_curve_to(cr, -24 * s, 12 * s, -26 * s, 6 * s, -22 * s, 1 * s);
        cairo_line_to(cr, -14 * s, 2 * s);
        cairo_close_path(cr);
        fillStyled(cr, a.darker(0.15), 0, 12 * s, 2);
        cairo_move_to(cr, -20 * s, -2 * s);
        cairo_curve_to(cr, -6 * s, 4 * s, 8 * s, 4 * s, 21 * s, -5 * s);
        cairo_line_to(cr, 20 * s, 2 * s);
        cairo_curve_to(cr, 8 * s, 10 * s, -6 * s, 10 * s, -20 * s, 4 * s);
        cairo_close_path(cr);
        fillStyled(cr, a, -5 * s, 10 * s, 2.2);
        // Five stripes, at x = -14, -7, 0, 7 and 14. Their tops drop by 0.05 per unit from the
        // middle, so the outermost start at 1.7 instead of 1.
        for (double x = -14; x < 20; x += 7) {
            cairo_move_to(cr, x * s, 1 * s + std::abs(x) * 0.05 * s);
            cairo_line_to(cr, (x + 2) * s, 7 * s);
        }
        strokeFlat(cr, palette::white.withAlpha(0.6), 1.6 * s);
        return p.part("acc", texture(kind, "acc"), at.x(0), at.y(6), 5);
    }
    case Accessory::Helmet: {
        PartPainter p(-19 * s, -13 * s, 19 * s, 4 * s);
        cairo_t* cr = p.cr();
        cairo_move_to(cr, -17 * s, 1 * s);
        cairo_curve_to(cr, -17 * s, -16 * s, 17 * s, -16 * s, 17 * s, 1 * s);
        cairo_close_path(cr);
        fillStyled(cr, a, -13 * s, 2 * s, 2.4);
        pathRoundedRect(cr, -19 * s, -1 * s, 38 * s, 4.5 * s, 2 * s);
        fillStyled(cr, a.darker(0.15), -1 * s, 4 * s, 2);
        for (double x : {-10.0, 0.0, 10.0}) {
            // Rivets follow the dome: the middle one sits at y = -5, the outer two at -2.5.
            pathCircle(cr, x * s, -5 * s + std::abs(x) * 0.25 * s, 1.5 * s);
            fillFlat(cr, a.lighter(0.5));
        }
        gloss(cr, -5 * s, -9 * s, 7 * s, 2.5 * s, 0.6);
        return p.part("acc", texture(kind, "acc"), at.x(1), at.y(-16), 5);
    }
    case Accessory::Sprout: {
        PartPainter p(-10 * s, -16 * s, 10 * s, 2 * s);
        cairo_t* cr = p.cr();
        cairo_move_to(cr, 0, 1 * s);
        cairo_curve_to(cr, 0, -5 * s, 1 * s, -8 * s, 0, -10 * s);
        strokeFlat(cr, a.darker(0.3), 2.4 * s);
        // The sign mirrors one leaf into two, each filled separately so it gets its own outline.
        for (int side : {-1, 1}) {
            cairo_move_to(cr, 0, -9 * s);
            cairo_curve_to(cr, side * 3 * s, -16 * s, side * 9 * s, -15 * s, side * 9 * s, -11 * s);
            cairo_curve_to(cr, side * 8 * s, -8 * s, side * 3 * s, -7 * s, 0, -9 * s);
            cairo_close_path(cr);
            fillStyled(cr, a, -16 * s, -7 * s, 1.8);
        }
        return p.part("acc", texture(kind, "acc"), at.x(-2), at.y(-20), 5);
    }
    case Accessory::Bow: {
        PartPainter p(-11 * s, -7 * s, 11 * s, 7 * s);
        cairo_t* cr = p.cr();
        for (int side : {-1, 1}) {
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, side * 5 * s, -9 * s, side * 12 * s, -6 * s, side * 10 * s, 0);
            cairo_curve_to(cr, side * 12 * s, 6 * s, side * 5 * s, 9 * s, 0, 0);
            cairo_close_path(cr);
            fillStyled(cr, a, -7 * s, 7 * s, 1.8);
        }
        // The knot goes on last, over the point where the two loops meet.
        pathCircle(cr, 0, 0, 3 * s);
        fillStyled(cr, a.lighter(0.2), -3 * s, 3 * s, 1.6);
        return p.part("acc", texture(kind, "acc"), at.x(8), at.y(-16), 5);
    }
    case Accessory::Goggles: {
        PartPainter p(-20 * s, -7 * s, 16 * s, 7 * s);
        cairo_t* cr = p.cr();
        cairo_move_to(cr, -19 * s, 2 * s);
        cairo_curve_to(cr, -8 * s, -3 * s, 2 * s, -4 * s, 14 * s, -1 * s);
        strokeFlat(cr, a, 4 * s);
        // The centres are 9 units apart and the rims 5 in radius, so the second lens overlaps the
        // first slightly.
        for (const Point& c : {Point{2, -1}, Point{11, -1.5}}) {
            pathCircle(cr, c.x * s, c.y * s, 5 * s);
            fillStyled(cr, Color::hex(0xb9c3cf), (c.y - 5) * s, (c.y + 5) * s, 2);
            pathCircle(cr, c.x * s, c.y * s, 3.3 * s);
            fillBall(cr, Color::hex(0x7fd8ff), c.x * s, c.y * s, 3.3 * s, 1.2);
        }
        return p.part("acc", texture(kind, "acc"), at.x(6), at.y(-13), 5);
    }
    case Accessory::Headband: {
        PartPainter p(-32 * s, -6 * s, 26 * s, 14 * s);
        cairo_t* cr = p.cr();
        // Two ribbon ends share their root at the left of the band; the second hangs lower, its
        // tip at y = 12 against 10. The band painted afterwards covers the root.
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, -22 * s, 0);
            cairo_curve_to(cr, -27 * s, (2 + i * 5) * s, -30 * s, (6 + i * 4) * s, -31 * s, (10 + i * 2) * s);
            cairo_line_to(cr, -27 * s, (9 + i * 2) * s);
            cairo_curve_to(cr, -25 * s, (6 + i * 3) * s, -23 * s, (4 + i * 2) * s, -20 * s, 3 * s);
            cairo_close_path(cr);
            fillStyled(cr, a.darker(0.12), 0, 12 * s, 1.8);
        }
        cairo_move_to(cr, -24 * s, -1 * s);
        cairo_curve_to(cr, -8 * s, -6 * s, 10 * s, -6 * s, 25 * s, -1 * s);
        cairo_line_to(cr, 25 * s, 4 * s);
        cairo_curve_to(cr, 10 * s, -1 * s, -8 * s, -1 * s, -24 * s, 4 * s);
        cairo_close_path(cr);
        fillStyled(cr, a, -5 * s, 4 * s, 2);
        return p.part("acc", texture(kind, "acc"), at.x(0), at.y(-11), 5);
    }
    case Accessory::Crown: {
        PartPainter p(-14 * s, -14 * s, 14 * s, 4 * s);
        cairo_t* cr = p.cr();
        pathRoundedPolygon(cr,
                           {{-12 * s, 2 * s},
                            {-13 * s, -10 * s},
                            {-6 * s, -4 * s},
                            {0, -13 * s},
                            {6 * s, -4 * s},
                            {13 * s, -10 * s},
                            {12 * s, 2 * s}},
                           1.5 * s);
        fillStyledInk(cr, a, -13 * s, 2 * s, Color::hex(0x8a4a10), 2.2);
        for (const Point& g : {Point{-7, -1}, Point{0, -2}, Point{7, -1}}) {
            pathCircle(cr, g.x * s, g.y * s, 2 * s);
            // The comparison is exact because the centres are literals; the middle gem is blue and
            // the outer two red.
            fillBall(cr, g.x == 0 ? Color::hex(0x49b6ff) : Color::hex(0xff4d6d), g.x * s, g.y * s, 2 * s, 1);
        }
        // These points repeat the three peaks of the polygon above, so they must move with it.
        for (const Point& t : {Point{-13, -10}, Point{0, -13}, Point{13, -10}}) {
            pathCircle(cr, t.x * s, t.y * s, 1.8 * s);
            fillBall(cr, palette::white, t.x * s, t.y * s, 1.8 * s, 1);
        }
        return p.part("acc", texture(kind, "acc"), at.x(-1), at.y(-21), 5);
    }
    case Accessory::Beanie: {
        // A knitted hat pulled down between the ears, ribbed, with a pompom.
        PartPainter p(-18 * s, -20 * s, 18 * s, 4 * s);
        cairo_t* cr = p.cr();
        cairo_move_to(cr, -16 * s, 1 * s);
        cairo_curve_to(cr, -16 * s, -15 * s, 16 * s, -15 * s, 16 * s, 1 * s);
        cairo_close_path(cr);
        fillStyled(cr, a, -12 * s, 2 * s, 2.4);
        // Five ribs that lean inward and shorten toward the sides: the one at x = 10 runs up to
        // (8, -8), the middle one to (0, -10). The white brim then covers their lower ends.
        for (double x = -10; x <= 10; x += 5) {
            cairo_move_to(cr, x * s, -1 * s);
            cairo_line_to(cr, x * 0.8 * s, -10 * s + std::abs(x) * 0.2 * s);
        }
        strokeFlat(cr, a.darker(0.25).withAlpha(0.7), 1.2 * s);
        pathRoundedRect(cr, -17 * s, -2 * s, 34 * s, 5 * s, 2.5 * s);
        fillStyled(cr, palette::white, -2 * s, 3 * s, 1.8);
        pathCircle(cr, 0, -14 * s, 4.5 * s);
        fillBall(cr, palette::white, 0, -14 * s, 4.5 * s, 1.6);
        return p.part("acc", texture(kind, "acc"), at.x(0), at.y(-15), 5);
    }
    case Accessory::NurseCap: {
        // A small white folded cap with a heart on its front.
        PartPainter p(-13 * s, -11 * s, 13 * s, 3 * s);
        cairo_t* cr = p.cr();
        pathRoundedPolygon(cr, {{-12 * s, 2 * s}, {-9 * s, -9 * s}, {9 * s, -9 * s}, {12 * s, 2 * s}}, 2 * s);
        fillStyled(cr, palette::white, -9 * s, 2 * s, 2.2);
        // Two mirrored curves form the heart, from the point at the bottom up to the notch at y =
        // -5.5 and back.
        cairo_move_to(cr, 0, 0.5 * s);
        cairo_curve_to(cr, -7 * s, -4 * s, -3.5 * s, -9 * s, 0, -5.5 * s);
        cairo_curve_to(cr, 3.5 * s, -9 * s, 7 * s, -4 * s, 0, 0.5 * s);
        cairo_close_path(cr);
        fillStyled(cr, a, -8 * s, 0.5 * s, 1.2);
        return p.part("acc", texture(kind, "acc"), at.x(-1), at.y(-20), 5);
    }
    case Accessory::None: break;
    }
    // Reached for Accessory::None, which bunnyParts filters out beforehand. A new enumerator
    // without a case would also end here.
    throw std::logic_error("no accessory");
}

}  // namespace

double bunnyScale(int kind)
{
    return look(kind).scale;
}

// Parts are added in rising z, 0 to 6, which is also the order of kBunnyBones. A kind without an
// accessory gets six parts, the others seven.
std::vector<Part> bunnyParts(int kind)
{
    const Look& l = look(kind);
    // The body centre sits 3 body units above the figure's origin, which is 4.05 pixels at scale
    // 1.35.
    const Place at{l.scale, 3 * l.scale};
    std::vector<Part> parts;
    parts.push_back(foot(kind, l, at, false));
    parts.push_back(ear(kind, l, at, false));
    parts.push_back(body(kind, l, at));
    parts.push_back(foot(kind, l, at, true));
    parts.push_back(ear(kind, l, at, true));
    if (l.accessory != Accessory::None) parts.push_back(accessory(kind, l, at));
    parts.push_back(eyes(kind, l, at, true));
    return parts;
}

// Must build the same Place as bunnyParts, or the eyes would jump during a blink.
Part bunnyBlink(int kind)
{
    const Look& l = look(kind);
    return eyes(kind, l, Place{l.scale, 3 * l.scale}, false);
}

}  // namespace art
