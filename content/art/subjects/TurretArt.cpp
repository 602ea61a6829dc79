/*
 * Draws the turrets as layered parts for ten kinds at three levels, and answers lookups of their
 * names, colours and flags. turretParts checks the level, finds the kind's table row, draws the
 * shared stone base and then hands over to one builder per kind, which returns a "pt" part, a "ty"
 * part above it and for some kinds an "xg" flash. A builder draws each part around its own pivot
 * with y down, while the finished parts are placed in figure space with y up. Sizes follow the
 * level through growth(), and texture names join figure name, level and bone.
 */
#include "subjects/TurretArt.h"

#include "common/Shapes.h"
#include "common/Text.h"
#include "subjects/PartPainter.h"

#include <cmath>
#include <stdexcept>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Where the turning head's pivot stands in figure space.
constexpr double kHeadY = 6;

// One row per turret kind. The two flags are handed out by turretTurns and turretHasMuzzle but not
// read while drawing, so they must be kept in step with the builders: `muzzle` is true for the
// kinds whose builder adds an "xg" part, and `turns` for those whose "pt" and "ty" both stand at
// kHeadY.
struct KindInfo {
    int kind;
    const char* figure;  // figure name without the level
    const char* icon;
    std::uint32_t color;
    bool turns;
    bool muzzle;
};

// The ids have a gap at 102, so rows are found by searching and not by index. A new row also needs
// a case in turretParts.
const KindInfo kKinds[] = {
    {101, "xxplv", "xxp", 0x6cc63f, true, true},  {103, "bingtalv", "bingta", 0x7fdcff, false, false},
    {104, "jslv", "js", 0xd9772b, true, false},   {105, "sdtlv", "dt", 0xffd23f, false, false},
    {106, "hjlv", "hj", 0xe9493b, true, false},   {107, "dclv", "dc", 0x9b5de5, true, true},
    {108, "dztlv", "dj", 0xff9a2e, false, false}, {109, "tntlv", "tnt", 0xb8352c, false, false},
    {110, "jgtlv", "jg", 0xff4fa3, true, false},  {111, "zdklv", "zd", 0x4766b8, true, true},
};

// The reference points into the static table and stays valid for the whole run. An unknown kind
// throws, so callers never get an empty row.
const KindInfo& info(int kind)
{
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k;
    throw std::out_of_range("no turret kind " + std::to_string(kind));
}

// Scale factor for a level. Any value other than 1 or 2 gets 1.2, which is why turretParts rejects
// levels outside 1 to 3 before drawing.
double growth(int level)
{
    return level == 1 ? 0.92 : (level == 2 ? 1.06 : 1.2);
}

const Color steel = Color::hex(0xb9c3cf);
const Color darkSteel = Color::hex(0x6f7b8a);
const Color brass = Color::hex(0xe0a93a);
const Color goldTrim = Color::hex(0xffc83a);

// A barrel along +y (down in the picture) from y0 to y0 + length, centred on x.
void barrel(cairo_t* cr, double x, double y0, double width, double length, const Color& c, double outline = 2.2)
{
    pathRoundedRect(cr, x - width / 2, y0, width, length, width * 0.3);
    // The gradient runs across the barrel, dark at both edges and lightest 35% in from the left,
    // which makes the flat rectangle look round.
    cairo_pattern_t* g = cairo_pattern_create_linear(x - width / 2, 0, x + width / 2, 0);
    const Color hi = c.lighter(0.35), lo = c.darker(0.25);
    cairo_pattern_add_color_stop_rgb(g, 0, lo.r, lo.g, lo.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    // The path has to survive the fill because the outline below strokes the same shape. The
    // pattern can be released straight after, since the context holds its own reference to its
    // source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeFlat(cr, inkFor(c), outline);
    // Muzzle ring.
    pathRoundedRect(cr, x - width / 2 - 1.5, y0 + length - width * 0.45, width + 3, width * 0.45, width * 0.2);
    fillStyled(cr, c.darker(0.2), y0 + length - width * 0.45, y0 + length, outline);
}

// A shiny round head seen from above.
void dome(cairo_t* cr, double r, const Color& c)
{
    pathCircle(cr, 0, 0, r);
    fillBall(cr, c, 0, 0, r, 2.6);
    gloss(cr, -r * 0.25, -r * 0.45, r * 0.5, r * 0.25, 0.55);
}

// Level marks on the head: nothing, one band or a gold star.
void levelMark(cairo_t* cr, int level, double r)
{
    // The marks are centred on the origin, so the context must still have its origin at the middle
    // of the head.
    if (level == 2) {
        pathCircle(cr, 0, 0, r * 0.42);
        strokeFlat(cr, palette::white.withAlpha(0.7), 2.2);
    } else if (level == 3) {
        pathStar(cr, 0, 0, r * 0.45, r * 0.22, 5);
        fillStyledInk(cr, goldTrim, -r * 0.45, r * 0.45, Color::hex(0x8a4a10), 1.4);
    }
}

Part base(const KindInfo& k, int level)
{
    const double g = growth(level);
    const double rx = 25 * g, ry = 10.5 * g, h = 11 * g;
    // The box has to hold everything drawn below, shadow and outlines included, as anything beyond
    // the canvas is lost. At level 1 rx is 25 * 0.92 = 23, at level 3 it is 30.
    PartPainter p(-rx - 3, -ry - 2, rx + 3, ry + h + 5);
    cairo_t* cr = p.cr();
    const Color kind = Color::hex(k.color);
    const Color stone = Color::hex(0xb7ad9f);
    groundShadow(cr, 0, h + 2, rx + 2, ry * 0.8, 0.3);
    // Side wall, then the top.
    cairo_move_to(cr, -rx, 0);
    cairo_line_to(cr, -rx, h);
    // A cubic curve whose two control points lie d below its ends dips by 0.75 * d, so 1.33 * ry
    // brings the wall's lower edge down by about ry, like the front half of the top ellipse.
    cairo_curve_to(cr, -rx, h + ry * 1.33, rx, h + ry * 1.33, rx, h);
    cairo_line_to(cr, rx, 0);
    cairo_close_path(cr);
    fillStyled(cr, stone.darker(0.12), 0, h + ry, 2.4);
    if (level >= 2) {
        // A metal band with rivets around the wall.
        cairo_move_to(cr, -rx, h * 0.35);
        cairo_curve_to(cr, -rx, h * 0.35 + ry * 1.33, rx, h * 0.35 + ry * 1.33, rx, h * 0.35);
        cairo_line_to(cr, rx, h * 0.75);
        cairo_curve_to(cr, rx, h * 0.75 + ry * 1.33, -rx, h * 0.75 + ry * 1.33, -rx, h * 0.75);
        cairo_close_path(cr);
        fillStyled(cr, level == 3 ? goldTrim : darkSteel, h * 0.35, h + ry, 1.6);
        // Five rivets at -1.1 to 1.1 radians. The cosine stays positive over that range, so they
        // all sit on the front of the wall and follow its curve.
        for (int i = -2; i <= 2; ++i) {
            const double a = i * 0.55;
            pathCircle(cr, rx * std::sin(a), h * 0.55 + ry * std::cos(a), 1.5 * g);
            fillFlat(cr, palette::white.withAlpha(0.75));
        }
    }
    // The top is painted after the wall and band so that it covers the wall's straight upper edge.
    pathEllipse(cr, 0, 0, rx, ry);
    fillStyled(cr, stone.lighter(0.12), -ry, ry, 2.4);
    // The kind's colour as a ring on the top.
    pathEllipse(cr, 0, 0, rx * 0.82, ry * 0.78);
    strokeFlat(cr, kind, 3.2 * g);
    pathEllipse(cr, 0, 0, rx * 0.82, ry * 0.78);
    strokeFlat(cr, inkFor(kind).withAlpha(0.5), 0.8);
    if (level == 3) {
        pathStar(cr, 0, h * 0.55 + ry * 1.1, 5.5, 2.6, 5);
        fillStyledInk(cr, goldTrim, h * 0.5 + ry - 5, h * 0.6 + ry + 5, Color::hex(0x8a4a10), 1.3);
    }
    // The pivot is the centre of the top face, and z 0 puts the base behind the parts of the head,
    // which use 1 to 3.
    return p.part("base", std::string(k.figure) + std::to_string(level) + "_base", 0, -12, 0);
}

// For kind 101 at level 1 and bone "pt" this gives "xxplv1_pt". The part before the underscore
// equals turretFigureName for the same kind and level, so the two must change together.
std::string tex(const KindInfo& k, int level, const char* bone)
{
    return std::string(k.figure) + std::to_string(level) + "_" + bone;
}

// The muzzle flash: a bright burst at `distance` below the pivot.
Part muzzle(const KindInfo& k, int level, double distance, const Color& c)
{
    // Callers pass a distance a few pixels past the barrel's end. The part shares its place with
    // "pt" and "ty", so one rotation about that point keeps the burst in line with the barrel.
    // Trimming can remove the empty rows near the pivot, which leaves the pivot outside the
    // picture with a negative coordinate.
    const double g = growth(level);
    const double r = 11 * g;
    PartPainter p(-r - 2, -2, r + 2, distance + r + 2);
    cairo_t* cr = p.cr();
    glow(cr, 0, distance, r * 1.1, c.withAlpha(0.85));
    pathStar(cr, 0, distance, r, r * 0.45, 8, 90);
    fillFlat(cr, c.lighter(0.5).withAlpha(0.95));
    // Turned by 22.5 degrees against the first star, half the 45 degrees between its points, so
    // the white points fall into the gaps of the coloured ones.
    pathStar(cr, 0, distance, r * 0.55, r * 0.25, 8, 112.5);
    fillFlat(cr, palette::white);
    return p.part("xg", tex(k, level, "xg"), 0, kHeadY, 3);
}

std::vector<Part> peaPopper(const KindInfo& k, int level)
{
    const double g = growth(level), r = 15 * g;
    const Color c = Color::hex(k.color);
    const double len = (18 + 3 * level) * g;
    // Barrels start at the pivot and run to r + len, so len is what shows beyond the head, whose
    // part lies on top and hides the rest. At level 1 r is 13.8 and len is 21 * 0.92 = 19.32.
    PartPainter pt(-16 * g, -4, 16 * g, r + len);
    // The twin barrels are 9 * g wide at 6 * g either side, which leaves 3 * g between them.
    if (level == 3) {
        barrel(pt.cr(), -6 * g, 0, 9 * g, r + len - 2, c.darker(0.1));
        barrel(pt.cr(), 6 * g, 0, 9 * g, r + len - 2, c.darker(0.1));
    } else {
        barrel(pt.cr(), 0, 0, (10 + level) * g, r + len, c.darker(0.1));
    }
    PartPainter ty(-r - 8, -r - 10, r + 8, r + 3);
    cairo_t* cr = ty.cr();
    // A leafy fin at the back of the head (opposite the barrel).
    cairo_move_to(cr, -6 * g, -r + 3);
    cairo_curve_to(cr, -8 * g, -r - 8 * g, 6 * g, -r - 9 * g, 7 * g, -r + 2);
    cairo_close_path(cr);
    fillStyled(cr, c.darker(0.15), -r - 9, -r + 3, 2);
    // The dome comes after the fin to cover the fin's straight lower edge, which lies inside the
    // head.
    dome(cr, r, c);
    levelMark(cr, level, r);
    return {pt.part("pt", tex(k, level, "pt"), 0, kHeadY, 1), ty.part("ty", tex(k, level, "ty"), 0, kHeadY, 2),
            muzzle(k, level, r + len + 4, palette::gold)};
}

std::vector<Part> crossbow(const KindInfo& k, int level)
{
    const double g = growth(level), r = 11 * g;
    const Color wood = Color::hex(0xb4733a), c = Color::hex(k.color);
    const double span = (20 + 3 * level) * g, bowY = 12 * g, bolt = (26 + 2 * level) * g;
    PartPainter pt(-span - 4, -4, span + 4, bolt + 8);
    cairo_t* cr = pt.cr();
    // String, then the bow limbs curving back from the tips.
    cairo_move_to(cr, -span, bowY - 9 * g);
    cairo_line_to(cr, 0, bowY - 1);
    cairo_line_to(cr, span, bowY - 9 * g);
    strokeFlat(cr, Color::hex(0xf3ead8), 1.6);
    // The limbs are stroked twice along the same curve, first wide in ink and then narrower in
    // colour, which leaves an outline of 1.5 * g on both sides. The two curves must stay
    // identical.
    cairo_move_to(cr, -span, bowY - 9 * g);
    cairo_curve_to(cr, -span * 0.6, bowY + 6 * g, span * 0.6, bowY + 6 * g, span, bowY - 9 * g);
    strokeFlat(cr, inkFor(wood), 7 * g);
    cairo_move_to(cr, -span, bowY - 9 * g);
    cairo_curve_to(cr, -span * 0.6, bowY + 6 * g, span * 0.6, bowY + 6 * g, span, bowY - 9 * g);
    strokeFlat(cr, level == 3 ? goldTrim : wood.lighter(0.1), 4 * g);
    for (int side : {-1, 1}) {
        pathCircle(cr, side * span, bowY - 9 * g, 2.5 * g);
        fillBall(cr, level >= 2 ? steel : wood, side * span, bowY - 9 * g, 2.5 * g, 1.4);
    }
    const int bolts = level == 3 ? 3 : 1;
    for (int i = 0; i < bolts; ++i) {
        // Centres the row on the pivot: one bolt lands at 0, three land at -7 * g, 0 and 7 * g.
        const double x = (i - (bolts - 1) / 2.0) * 7 * g;
        pathRoundedRect(cr, x - 1.8 * g, 0, 3.6 * g, bolt, 1.5);
        fillStyled(cr, wood.darker(0.1), 0, bolt, 1.6);
        pathPolygon(cr, {{x - 4.5 * g, bolt - 2}, {x + 4.5 * g, bolt - 2}, {x, bolt + 7 * g}});
        fillStyled(cr, steel, bolt - 2, bolt + 7 * g, 1.6);
    }
    PartPainter ty(-r - 6, -r - 8, r + 6, r + 3);
    // From here on the drawing goes to the second picture. The first one is turned into a part at
    // the end, so nothing more may be drawn on it by mistake through the old context.
    cr = ty.cr();
    pathRoundedPolygon(
        cr,
        {{-r, -r * 0.2}, {-r * 0.55, -r - 4 * g}, {r * 0.55, -r - 4 * g}, {r, -r * 0.2}, {r * 0.6, r}, {-r * 0.6, r}},
        3);
    fillStyled(cr, c, -r, r, 2.4);
    pathCircle(cr, 0, -r * 0.1, r * 0.5);
    fillBall(cr, wood, 0, -r * 0.1, r * 0.5, 1.8);
    levelMark(cr, level, r * 0.9);
    return {pt.part("pt", tex(k, level, "pt"), 0, kHeadY, 1), ty.part("ty", tex(k, level, "ty"), 0, kHeadY, 2)};
}

std::vector<Part> rocketPod(const KindInfo& k, int level)
{
    const double g = growth(level), half = 14 * g;
    const Color c = Color::hex(k.color);
    // The tube count is the level itself. At level 3 the outer tubes are centred 12 * g from the
    // middle and reach 17 * g, so they show past the sides of the body, which end at 14 * g.
    const int tubes = level;
    const double tw = 10 * g, len = (20 + 2 * level) * g;
    const double width = tubes * (tw + 2 * g);
    PartPainter pt(-width / 2 - 3, -4, width / 2 + 3, half + len + 10 * g);
    cairo_t* cr = pt.cr();
    for (int i = 0; i < tubes; ++i) {
        // Dividing by 2.0 keeps the half step for an even count: two tubes land at -6 * g and 6 *
        // g, where whole-number division would give 0 and 12 * g.
        const double x = (i - (tubes - 1) / 2.0) * (tw + 2 * g);
        barrel(cr, x, 0, tw, half + len, darkSteel.lighter(0.1));
        // The rocket's nose peeking out of the tube.
        cairo_move_to(cr, x - tw * 0.32, half + len);
        cairo_curve_to(cr, x - tw * 0.32, half + len + 7 * g, x + tw * 0.32, half + len + 7 * g, x + tw * 0.32,
                       half + len);
        cairo_close_path(cr);
        fillStyled(cr, c, half + len, half + len + 7 * g, 1.6);
    }
    PartPainter ty(-half - 3, -half - 3, half + 3, half + 3);
    cr = ty.cr();
    pathRoundedRect(cr, -half, -half, 2 * half, 2 * half, 6 * g);
    fillStyled(cr, c, -half, half, 2.6);
    // The save and restore limit the clip to the stripes; without them it would stay in force for
    // the gloss and the level mark.
    cairo_save(cr);
    pathRoundedRect(cr, -half, -half, 2 * half, 2 * half, 6 * g);
    cairo_clip(cr);
    // The slanted stripes start and end well outside the body so that no gap is left at its edges,
    // and the clip cuts them to the rounded outline. They are 4 * g wide with gaps of the same
    // width.
    for (double x = -2 * half; x < 2 * half; x += 8 * g) {
        pathPolygon(cr, {{x, -half * 0.55}, {x + 4 * g, -half * 0.55}, {x + 8 * g, -half}, {x + 4 * g, -half}});
        fillFlat(cr, palette::gold);
    }
    cairo_restore(cr);
    gloss(cr, -half * 0.2, -half * 0.2, half * 0.6, half * 0.25, 0.4);
    levelMark(cr, level, half * 0.9);
    return {pt.part("pt", tex(k, level, "pt"), 0, kHeadY, 1), ty.part("ty", tex(k, level, "ty"), 0, kHeadY, 2)};
}

std::vector<Part> dartBlower(const KindInfo& k, int level)
{
    const double g = growth(level), r = 14 * g;
    const Color c = Color::hex(k.color), goo = Color::hex(0x8ee04a);
    const double len = (26 + 3 * level) * g;
    PartPainter pt(-20 * g, -4, 20 * g, r + len + 4);
    cairo_t* cr = pt.cr();
    const int pipes = level;
    for (int i = 0; i < pipes; ++i) {
        // Fans the pipes around the pivot: a single pipe points straight, two stand at -0.14 and
        // 0.14 radians, three at -0.28, 0 and 0.28. The outer ones are shortened by 12 pixels per
        // radian, about 3.4 at level 3.
        const double angle = (i - (pipes - 1) / 2.0) * 0.28;
        // Saved and restored per pipe, because rotations add up and the next angle is meant from
        // the straight position.
        cairo_save(cr);
        cairo_rotate(cr, angle);
        barrel(cr, 0, 0, 6 * g, r + len - std::abs(angle) * 12, Color::hex(0x6b8f3a), 1.8);
        pathCircle(cr, 0, r + len - std::abs(angle) * 12 + 1, 2.6 * g);
        fillBall(cr, goo, 0, r + len - std::abs(angle) * 12 + 1, 2.6 * g, 1.2);
        cairo_restore(cr);
    }
    PartPainter ty(-r - 4, -r - 6, r + 4, r + 4);
    cr = ty.cr();
    cairo_move_to(cr, 0, -r - 4 * g);
    cairo_curve_to(cr, r * 0.9, -r, r * 1.15, r * 0.4, 0, r);
    cairo_curve_to(cr, -r * 1.15, r * 0.4, -r * 0.9, -r, 0, -r - 4 * g);
    cairo_close_path(cr);
    fillStyled(cr, c, -r, r, 2.6);
    for (const Point& s : {Point{-5, -3}, Point{5, 2}, Point{-2, 6}}) {
        pathCircle(cr, s.x * g, s.y * g, 2.6 * g);
        fillFlat(cr, goo.withAlpha(0.85));
    }
    gloss(cr, -r * 0.25, -r * 0.5, r * 0.4, r * 0.22, 0.5);
    levelMark(cr, level, r * 0.8);
    return {pt.part("pt", tex(k, level, "pt"), 0, kHeadY, 1), ty.part("ty", tex(k, level, "ty"), 0, kHeadY, 2),
            muzzle(k, level, r + len + 2, goo)};
}

std::vector<Part> laser(const KindInfo& k, int level)
{
    const double g = growth(level), r = 14 * g;
    const Color c = Color::hex(k.color);
    const double len = (16 + 3 * level) * g;
    PartPainter pt(-16 * g, -4, 16 * g, r + len + 8 * g);
    cairo_t* cr = pt.cr();
    if (level >= 2) {
        // Multiplying x by -1 or 1 mirrors the fin. Both are drawn before the tapered barrel,
        // which then covers their inner edges.
        for (int side : {-1, 1}) {
            pathPolygon(
                cr, {{side * 6 * g, r * 0.4}, {side * (11 + level) * g, r + len * 0.6}, {side * 5 * g, r + len * 0.8}});
            fillStyled(cr, darkSteel, r * 0.4, r + len, 1.8);
        }
    }
    pathPolygon(cr, {{-8 * g, 0}, {8 * g, 0}, {4 * g, r + len}, {-4 * g, r + len}});
    fillStyled(cr, steel, 0, r + len, 2.2);
    pathCircle(cr, 0, r + len + 1, 5 * g);
    fillBall(cr, c.lighter(0.3), 0, r + len + 1, 5 * g, 1.8);
    glow(cr, 0, r + len + 1, 8 * g, c.lighter(0.5).withAlpha(0.6));
    PartPainter ty(-r - 3, -r - 3, r + 3, r + 3);
    cr = ty.cr();
    // With no current point the first cairo_line_to acts as a move, so the loop needs no special
    // first corner.
    cairo_new_sub_path(cr);
    for (int i = 0; i < 6; ++i)
        cairo_line_to(cr, r * std::cos(i * kPi / 3 + kPi / 6), r * std::sin(i * kPi / 3 + kPi / 6));
    cairo_close_path(cr);
    fillStyled(cr, c, -r, r, 2.6);
    // The three lines run from the centre to the hexagon corners at 30, 150 and 270 degrees, where
    // 0.87 and 0.5 are the cosine and sine of 30 degrees. If the hexagon is turned, these ends
    // must turn with it.
    cairo_move_to(cr, 0, -r);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, r * 0.87, r * 0.5);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, -r * 0.87, r * 0.5);
    strokeFlat(cr, c.lighter(0.45).withAlpha(0.8), 1.4);
    levelMark(cr, level, r * 0.8);
    return {pt.part("pt", tex(k, level, "pt"), 0, kHeadY, 1), ty.part("ty", tex(k, level, "ty"), 0, kHeadY, 2)};
}

std::vector<Part> gatling(const KindInfo& k, int level)
{
    const double g = growth(level), r = 15 * g;
    const Color c = Color::hex(k.color);
    // Two, three or four barrels, spaced 7 * g apart. At level 1 they sit at -3.5 * g and 3.5 * g.
    const int count = level + 1;
    const double bw = 5.5 * g, len = (20 + 2 * level) * g;
    const double width = count * (bw + 1.5 * g);
    PartPainter pt(-width / 2 - 4, -4, width / 2 + 4, r + len + 3);
    cairo_t* cr = pt.cr();
    for (int i = 0; i < count; ++i)
        barrel(cr, (i - (count - 1) / 2.0) * (bw + 1.5 * g), 0, bw, r + len, darkSteel, 1.6);
    // The brass strap goes over the finished barrels to tie them together, and starts beyond r so
    // that the head does not hide it.
    pathRoundedRect(cr, -width / 2 - 2, r + len * 0.45, width + 4, 5 * g, 2);
    fillStyled(cr, brass, r + len * 0.45, r + len * 0.45 + 5 * g, 1.6);
    PartPainter ty(-r - 3, -r - 3, r + 3, r + 3);
    cr = ty.cr();
    dome(cr, r, c);
    pathCircle(cr, 0, 0, r * 0.78);
    strokeFlat(cr, brass, 2.4 * g);
    levelMark(cr, level, r);
    return {pt.part("pt", tex(k, level, "pt"), 0, kHeadY, 1), ty.part("ty", tex(k, level, "ty"), 0, kHeadY, 2),
            muzzle(k, level, r + len + 5, Color::hex(0xffe27a))};
}

// A saw disc seen slightly from above; also the thrower's projectile look.
void sawDisc(cairo_t* cr, double r, int teeth, const Color& hub)
{
    // The squash applies while the path is built and is undone before painting, so the teeth are
    // flattened but the outline keeps an even width. The ellipses below are drawn unscaled and
    // carry the same flattening in their radii, such as 0.62 * 0.72, about 0.45.
    cairo_save(cr);
    cairo_scale(cr, 1, 0.72);
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 2; ++i) {
        const double a = i * kPi / teeth;
        // Even points lie on the rim and odd ones at 0.8 of it, so two points make one tooth.
        const double rr = i % 2 == 0 ? r : r * 0.8;
        cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_restore(cr);
    fillStyled(cr, steel, -r, r, 2.2);
    pathEllipse(cr, 0, 0, r * 0.62, r * 0.45);
    strokeFlat(cr, darkSteel.withAlpha(0.6), 1.4);
    pathEllipse(cr, 0, 0, r * 0.28, r * 0.2);
    fillStyled(cr, hub, -r * 0.2, r * 0.2, 1.6);
}

std::vector<Part> discThrower(const KindInfo& k, int level)
{
    const double g = growth(level);
    const Color c = Color::hex(k.color);
    const double armW = 22 * g, armH = 14 * g;
    PartPainter pt(-armW - 2, -armH - 4, armW + 2, armH + 4);
    cairo_t* cr = pt.cr();
    // A squat holder with two claws that grip the disc.
    pathRoundedRect(cr, -armW * 0.6, -armH * 0.2, armW * 1.2, armH, 5 * g);
    fillStyled(cr, c, -armH * 0.2, armH * 0.8, 2.4);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * armW * 0.5, 0);
        cairo_curve_to(cr, side * armW * 1.05, -armH * 0.2, side * armW, -armH, side * armW * 0.55, -armH);
        strokeFlat(cr, inkFor(c), 7 * g);
        cairo_move_to(cr, side * armW * 0.5, 0);
        cairo_curve_to(cr, side * armW * 1.05, -armH * 0.2, side * armW, -armH, side * armW * 0.55, -armH);
        strokeFlat(cr, c.lighter(0.15), 4 * g);
    }
    levelMark(cr, level, armH * 0.9);
    const double r = (13 + 2 * level) * g;
    PartPainter ty(-r - 3, -r - 3, r + 3, r + 3);
    sawDisc(ty.cr(), r, 10 + 2 * level, level == 3 ? goldTrim : c);
    // The disc is raised by 14 * g, the same value as armH, which puts its centre level with the
    // claw tips. Changing armH means changing this offset too.
    return {pt.part("pt", tex(k, level, "pt"), 0, 0, 1), ty.part("ty", tex(k, level, "ty"), 0, 14 * g, 2)};
}

std::vector<Part> tesla(const KindInfo& k, int level)
{
    const double g = growth(level);
    const Color c = Color::hex(k.color), copper = Color::hex(0xd9843a);
    // The pole stands on the pivot and rises towards negative y. Its height is 32 * 0.92 = 29.44
    // at level 1 and 44 * 1.2 = 52.8 at level 3.
    const double height = (26 + 6 * level) * g, w = 9 * g;
    PartPainter pt(-16 * g, -height - 4, 16 * g, 4);
    cairo_t* cr = pt.cr();
    // The side arms come before the pole and the foot so that these cover the ends where the arms
    // start.
    if (level == 3) {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, side * 4 * g, -4);
            cairo_curve_to(cr, side * 14 * g, -8 * g, side * 14 * g, -height * 0.6, side * 10 * g, -height * 0.75);
            strokeFlat(cr, inkFor(steel), 4.5 * g);
            cairo_move_to(cr, side * 4 * g, -4);
            cairo_curve_to(cr, side * 14 * g, -8 * g, side * 14 * g, -height * 0.6, side * 10 * g, -height * 0.75);
            strokeFlat(cr, steel, 2.5 * g);
            pathCircle(cr, side * 10 * g, -height * 0.75, 2.8 * g);
            fillBall(cr, Color::hex(0x8fe8ff), side * 10 * g, -height * 0.75, 2.8 * g, 1.2);
        }
    }
    pathRoundedRect(cr, -w / 2, -height, w, height, 3);
    fillStyled(cr, darkSteel, -height, 0, 2.2);
    const int rings = 3 + level;
    for (int i = 0; i < rings; ++i) {
        // The rings share out 70% of the height from 0.2 upwards. With four rings they sit at 0.2,
        // 0.375, 0.55 and 0.725 of the height, and more rings move closer together without
        // reaching the top.
        const double y = -height * 0.2 - i * (height * 0.7 / rings);
        const double rw = (14 - i * 0.9) * g;
        pathEllipse(cr, 0, y, rw / 2 + 3 * g, 3 * g);
        fillStyled(cr, copper, y - 3 * g, y + 3 * g, 1.6);
    }
    pathRoundedRect(cr, -13 * g, -6 * g, 26 * g, 8 * g, 4 * g);
    fillStyled(cr, c, -6 * g, 2 * g, 2.2);
    const double r = (7 + level) * g;
    PartPainter ty(-r - 8, -r - 8, r + 8, r + 8);
    cr = ty.cr();
    glow(cr, 0, 0, r + 7, Color::hex(0x8fe8ff, 0.7));
    pathCircle(cr, 0, 0, r);
    fillBall(cr, Color::hex(0x6fd6ff), 0, 0, r, 2.2);
    cairo_move_to(cr, -r * 0.6, -r * 0.1);
    cairo_line_to(cr, -r * 0.1, r * 0.3);
    cairo_line_to(cr, r * 0.05, -r * 0.3);
    cairo_line_to(cr, r * 0.6, r * 0.15);
    strokeFlat(cr, palette::white, 1.6);
    // Adding the height moves the ball up in figure space, where y points up. Its centre ends 0.3
    // * r above the pole, so it overlaps the top: at level 1 that is -6 + 29.44 + 2.2, about 25.6.
    return {pt.part("pt", tex(k, level, "pt"), 0, -6, 1),
            ty.part("ty", tex(k, level, "ty"), 0, -6 + height + r * 0.3, 2)};
}

std::vector<Part> bomber(const KindInfo& k, int level)
{
    const double g = growth(level);
    const Color c = Color::hex(k.color);
    const double bw = 30 * g, bh = (20 + 2 * level) * g;
    PartPainter pt(-bw / 2 - 3, -bh - 6 * g, bw / 2 + 3, 6 * g);
    cairo_t* cr = pt.cr();
    // A barrel: body, end ellipses and hoops.
    cairo_move_to(cr, -bw / 2, -bh);
    cairo_curve_to(cr, -bw * 0.58, -bh * 0.5, -bw * 0.58, -bh * 0.5, -bw / 2, 0);
    cairo_curve_to(cr, -bw / 2, 5 * g, bw / 2, 5 * g, bw / 2, 0);
    cairo_curve_to(cr, bw * 0.58, -bh * 0.5, bw * 0.58, -bh * 0.5, bw / 2, -bh);
    cairo_close_path(cr);
    fillStyled(cr, c, -bh, 4 * g, 2.4);
    for (double t : {0.22, 0.78}) {
        const double y = -bh * t;
        cairo_move_to(cr, -bw * 0.54, y);
        cairo_curve_to(cr, -bw * 0.5, y + 5 * g, bw * 0.5, y + 5 * g, bw * 0.54, y);
        strokeFlat(cr, level == 3 ? goldTrim : darkSteel, 3 * g);
    }
    pathEllipse(cr, 0, -bh, bw / 2, 4.5 * g);
    fillStyled(cr, c.lighter(0.2), -bh - 4.5 * g, -bh + 4.5 * g, 2.2);
    TextStyle label;
    label.size = 9 * g;
    label.fill = palette::white;
    label.outline = inkFor(c);
    label.outlineWidth = 1.6;
    drawText(cr, "TNT", 0, -bh * 0.5 + 1, label);
    const double r = (9 + 1.5 * level) * g;
    // The box is lopsided because the fuse bends to the right and ends in a spark 10 * g above the
    // ball.
    PartPainter ty(-r - 4, -r - 14 * g, r + 8 * g, r + 3);
    cr = ty.cr();
    pathCircle(cr, 0, 0, r);
    fillBall(cr, Color::hex(0x3b3f4a), 0, 0, r, 2.4);
    pathRoundedRect(cr, -r * 0.35, -r - 3 * g, r * 0.7, 4 * g, 1.5);
    fillStyled(cr, darkSteel, -r - 3 * g, -r + g, 1.6);
    cairo_move_to(cr, 0, -r - 3 * g);
    cairo_curve_to(cr, 2 * g, -r - 8 * g, 5 * g, -r - 8 * g, 6 * g, -r - 10 * g);
    strokeFlat(cr, Color::hex(0xd6c7a1), 2 * g);
    pathStar(cr, 6 * g, -r - 10 * g, 4 * g, 1.8 * g, 6);
    fillFlat(cr, palette::gold);
    pathCircle(cr, 6 * g, -r - 10 * g, 1.5 * g);
    fillFlat(cr, palette::white);
    // The bomb's centre sits 0.55 * r above the lid, so its lower part overlaps the barrel and it
    // seems to rest in it.
    return {pt.part("pt", tex(k, level, "pt"), 0, -6, 1), ty.part("ty", tex(k, level, "ty"), 0, -6 + bh + r * 0.55, 2)};
}

std::vector<Part> iceTower(const KindInfo& k, int level)
{
    const double g = growth(level);
    const Color c = Color::hex(k.color);
    const double height = (30 + 6 * level) * g;
    PartPainter pt(-20 * g, -height - 4, 20 * g, 4);
    cairo_t* cr = pt.cr();
    // Draws one crystal standing on y = 0 with its tip at -h, then a pale strip over its right
    // side as a lit face. It captures `cr` by reference, so it must be called before `cr` is
    // switched to the second picture.
    auto crystal = [&](double x, double h, double w, const Color& col) {
        pathPolygon(cr, {{x - w / 2, 0}, {x - w / 2, -h * 0.72}, {x, -h}, {x + w / 2, -h * 0.72}, {x + w / 2, 0}});
        fillStyled(cr, col, -h, 0, 2.2);
        pathPolygon(cr, {{x, -h}, {x + w / 2, -h * 0.72}, {x + w / 2, 0}, {x + w * 0.1, 0}, {x + w * 0.1, -h * 0.72}});
        fillFlat(cr, palette::white.withAlpha(0.25));
    };
    // Side crystals are drawn first so that the tall one in the middle stands in front of them.
    if (level >= 2) {
        crystal(-11 * g, height * 0.55, 9 * g, c.darker(0.08));
        crystal(11 * g, height * 0.5, 9 * g, c.darker(0.08));
    }
    if (level == 3) {
        crystal(-16 * g, height * 0.35, 7 * g, c.lighter(0.1));
        crystal(16 * g, height * 0.32, 7 * g, c.lighter(0.1));
    }
    crystal(0, height, 15 * g, c);
    const double r = (8 + level) * g;
    PartPainter ty(-r - 6, -r - 6, r + 6, r + 6);
    cr = ty.cr();
    glow(cr, 0, 0, r + 5, palette::white.withAlpha(0.6));
    // Builds the six arms as one path. Restoring undoes the rotation but not the path, which is
    // not part of cairo's saved state, so the arms collect until they are stroked.
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -r);
        cairo_move_to(cr, 0, -r * 0.55);
        cairo_line_to(cr, -r * 0.3, -r * 0.8);
        cairo_move_to(cr, 0, -r * 0.55);
        cairo_line_to(cr, r * 0.3, -r * 0.8);
        cairo_restore(cr);
    }
    cairo_save(cr);
    setColor(cr, Color::hex(0x2d6f95));
    cairo_set_line_width(cr, 4.2 * g);
    // The whole flake is stroked in dark ink first and then thinner in white. Doing this arm by
    // arm would lay the ink of one arm over the white of another at the centre.
    cairo_stroke_preserve(cr);
    setColor(cr, palette::white);
    cairo_set_line_width(cr, 2.2 * g);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Placed r + 2 above the tip, the flake hovers with a gap of 2 pixels below its arms' reach:
    // at level 1 its centre is at -6 + 33.12 + 8.28 + 2 = 37.4.
    return {pt.part("pt", tex(k, level, "pt"), 0, -6, 1),
            ty.part("ty", tex(k, level, "ty"), 0, -6 + height + r + 2, 2)};
}

}  // namespace

// Checks the kind but appends the level as given.
std::string turretFigureName(int kind, int level)
{
    return std::string(info(kind).figure) + std::to_string(level);
}

// One icon name serves all levels of a kind.
std::string turretIconName(int kind)
{
    return info(kind).icon;
}
Color turretColor(int kind)
{
    return Color::hex(info(kind).color);
}
bool turretTurns(int kind)
{
    return info(kind).turns;
}
bool turretHasMuzzle(int kind)
{
    return info(kind).muzzle;
}

std::vector<Part> turretParts(int kind, int level)
{
    // Runs before any drawing, so a bad level throws without building pictures.
    if (level < 1 || level > 3) throw std::out_of_range("no turret level " + std::to_string(level));
    const KindInfo& k = info(kind);
    std::vector<Part> parts{base(k, level)};
    std::vector<Part> head;
    switch (kind) {
    case 101: head = peaPopper(k, level); break;
    case 103: head = iceTower(k, level); break;
    case 104: head = crossbow(k, level); break;
    case 105: head = tesla(k, level); break;
    case 106: head = rocketPod(k, level); break;
    case 107: head = dartBlower(k, level); break;
    case 108: head = discThrower(k, level); break;
    case 109: head = bomber(k, level); break;
    case 110: head = laser(k, level); break;
    case 111: head = gatling(k, level); break;
    // Unknown kinds already throw in info(), so this is reached only by a kind that has a table
    // row but no builder.
    default: throw std::out_of_range("no turret kind " + std::to_string(kind));
    }
    // The list keeps the drawing order from back to front: base, "pt", "ty" and then "xg" where
    // there is one, matching z 0 to 3.
    parts.insert(parts.end(), head.begin(), head.end());
    return parts;
}

}  // namespace art
