/*
 * Paints the picture sheet of a tileset from the properties of its tiles. paint() checks the
 * layout, gives each tile a clipped cell with its own origin and calls paintTile(), which chooses
 * a drawing by "kind" and passes on the theme, variant, links or name. The drawing functions work
 * in a cell of 68 by 64 and share the context's current path, colour and line settings, so the
 * order of their calls matters. Random details are seeded from the tile id, so they do not change
 * from run to run. The file is written only when every tile could be drawn.
 */
#include "TileSheetPainter.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <tuple>
#include <utility>

#include "common/Shapes.h"

// Flat, bright drawing: solid ground colours that tile without seams, soft gradients on raised
// things, and a dark outline around everything that stands on the ground.
namespace levels {
namespace {

using art::Color;

// The themes() table fills these colours by position, so a change of the order here must be made
// in every row there.
struct Theme {
    Color grass, grassLight, grassDark, path, pathEdge, pathDot, plot, plotEdge;
};

// Maps the value of a tile's "theme" property to its colours. The table is built on the first call
// and shared afterwards.
const std::map<std::string, Theme>& themes()
{
    static const std::map<std::string, Theme> table = {
        {"meadow",
         {Color::hex(0x7CC24A), Color::hex(0x9AD765), Color::hex(0x5E9F36), Color::hex(0xEBC983), Color::hex(0xB98A46), Color::hex(0xD4AE68), Color::hex(0x9BD46A),
          Color::hex(0x4E8A2C)}},
        {"desert",
         {Color::hex(0xEFD48C), Color::hex(0xF8E6B2), Color::hex(0xD2B062), Color::hex(0xC9965A), Color::hex(0x8F6436), Color::hex(0xB38049), Color::hex(0xF6E1A4),
          Color::hex(0xA98445)}},
        {"snow",
         {Color::hex(0xE6F1FA), Color::hex(0xFFFFFF), Color::hex(0xBFD5E8), Color::hex(0xA6BFD6), Color::hex(0x6E8AA6), Color::hex(0x92AEC8), Color::hex(0xD2E5F5),
          Color::hex(0x7F9CB8)}},
        {"autumn",
         {Color::hex(0xCDA24C), Color::hex(0xDDB862), Color::hex(0xA57F33), Color::hex(0x9F6E45), Color::hex(0x6B4428), Color::hex(0x8A5C37), Color::hex(0xE1C06E),
          Color::hex(0x82612A)}},
    };
    return table;
}

// Darker and browner than the house ink: the ground pieces sit under the figures.
const Color kOutline = Color::hex(0x3A2A1C);

// Raised things on the ground: lit from above, with a thin outline.
void shade(cairo_t* cr, const Color& c, double top, double bottom)
{
    // Fills whatever path is current. Callers pass the top and bottom of their shape so that the
    // gradient spans just its height.
    art::fillShaded(cr, c, top, bottom, kOutline, 2.5);
}

// The cell size that the fixed coordinates below are made for; the middle is 34, 32. paint()
// refuses a tileset with another tile size, since the drawings do not scale.
constexpr double W = 68, H = 64;

// Fills the cell and scatters tufts on it. Variant 0 is the calm ground, with two tufts, that also
// lies under plots and paths. Variants 1 to 3 have five tufts and differ merely through the seed,
// and from 4 on small details are added.
void grassBase(cairo_t* cr, const Theme& t, int variant, unsigned seed)
{
    art::setColor(cr, t.grass);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_fill(cr);
    std::mt19937 rng(seed);
    // The margins keep tufts off the borders: blades spread up to 4 sideways and 7.5 upwards, so
    // their ends stay within x 2 to 66 and y 0.5 to 60, and no tuft is cut at a seam. The numbers
    // are drawn in a fixed sequence, so an extra draw changes everything placed after it.
    std::uniform_real_distribution<double> x(6, W - 6), y(8, H - 4), u(0, 1);
    const int tufts = variant == 0 ? 2 : 5;
    for (int i = 0; i < tufts; ++i) {
        const double cx = x(rng), cy = y(rng);
        art::setColor(cr, u(rng) < 0.5 ? t.grassDark : t.grassLight);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Three blades fan out from 2.5 apart at the base to 4 apart at the tips, and the middle
        // one is 2 longer.
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, cx + b * 2.5, cy);
            cairo_line_to(cr, cx + b * 4.0, cy - 5.5 - (b == 0 ? 2 : 0));
        }
        cairo_stroke(cr);
    }
    if (variant >= 4) {
        // Details: tiny flowers, pebbles or clover, chosen by the variant.
        for (int i = 0; i < 4; ++i) {
            const double cx = x(rng), cy = y(rng);
            if (variant == 4) {
                art::setColor(cr, i % 2 ? Color::hex(0xFFFFFF) : Color::hex(0xFFE066));
                art::pathEllipse(cr, cx, cy, 2.2, 2.2);
                cairo_fill(cr);
            } else if (variant == 5) {
                art::setColor(cr, t.grassDark.mix(Color::hex(0x888888), 0.5));
                art::pathEllipse(cr, cx, cy, 2.6, 1.8);
                cairo_fill(cr);
            } else {
                art::setColor(cr, t.grassDark);
                // Three leaves, a third of a turn apart, around the chosen point.
                for (int l = 0; l < 3; ++l) {
                    const double a = l * 2 * M_PI / 3;
                    art::pathEllipse(cr, cx + 2.2 * std::cos(a), cy + 2.2 * std::sin(a), 1.8, 1.8);
                }
                cairo_fill(cr);
            }
        }
    }
}

void buildPlot(cairo_t* cr, const Theme& t, unsigned seed)
{
    grassBase(cr, t, 0, seed);
    art::pathRoundedRect(cr, 5, 5, W - 10, H - 10, 9);
    art::setColor(cr, t.plot);
    // The path is kept after the fill because the dashed border follows the same outline.
    cairo_fill_preserve(cr);
    art::setColor(cr, t.plotEdge.withAlpha(0.8));
    cairo_set_line_width(cr, 2.0);
    const double dash[] = {6.0, 4.0};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    // Dashing is part of the context's state and would carry over to any later stroke in this
    // tile.
    cairo_set_dash(cr, nullptr, 0, 0);
    // Four corner pegs mark the plot as a place to build.
    art::setColor(cr, Color::hex(0xFFFFFF).withAlpha(0.85));
    // The pegs sit at x 12 and 56 and y 12 and 52, just inside the plot's rounded corners.
    for (double px : {12.0, W - 12.0})
        for (double py : {12.0, H - 12.0}) {
            art::pathEllipse(cr, px, py, 2.5, 2.5);
            cairo_fill(cr);
        }
}

// Draws a path from the middle of the cell to each side named in links, by the letters N, E and S;
// any other letter counts as west. Empty links leave a round spot in the middle.
void pathPiece(cairo_t* cr, const Theme& t, const std::string& links, unsigned seed)
{
    grassBase(cr, t, 0, seed);
    const double cx = W / 2, cy = H / 2;
    // Draws all arms of the path in one width and colour. It is called twice, and the complete
    // edge must come before the complete path: done arm by arm, the edge of one arm would cut
    // across the path of another.
    auto band = [&](double width, Color color) {
        art::setColor(cr, color);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (char side : links) {
            cairo_move_to(cr, cx, cy);
            switch (side) {
            // The arm runs past the border by its full width, so the round cap lies outside the
            // cell and is clipped. The band therefore meets the border at full width and joins the
            // neighbouring tile.
            case 'N': cairo_line_to(cr, cx, -width); break;
            case 'E': cairo_line_to(cr, W + width, cy); break;
            case 'S': cairo_line_to(cr, cx, H + width); break;
            default: cairo_line_to(cr, -width, cy); break;
            }
        }
        cairo_stroke(cr);
        art::pathEllipse(cr, cx, cy, width / 2, width / 2);
        cairo_fill(cr);
    };
    band(50, t.pathEdge);
    // 8 narrower than the band below it, so 4 of the edge colour shows on both sides.
    band(42, t.path);
    // Pebbles inside the band, away from its edge.
    std::mt19937 rng(seed * 7 + 3);
    // An offset of 12 both ways is about 17 from the middle. With the pebble's own 2.4 that stays
    // below 21, half the width of the inner band.
    std::uniform_real_distribution<double> d(-12, 12);
    art::setColor(cr, t.pathDot);
    for (int i = 0; i < 4; ++i) {
        art::pathEllipse(cr, cx + d(rng), cy + d(rng), 2.4, 1.7);
        cairo_fill(cr);
    }
}

// The trunk comes first, and the crown, reaching down to y 46, covers its top, which starts at 38.
void tree(cairo_t* cr)
{
    cairo_rectangle(cr, 29, 38, 10, 20);
    shade(cr, Color::hex(0x8B5A2B), 38, 58);
    cairo_new_path(cr);
    art::pathEllipse(cr, 34, 26, 22, 20);
    shade(cr, Color::hex(0x3E9B3A), 6, 46);
    art::setColor(cr, Color::hex(0xFFFFFF).withAlpha(0.35));
    art::pathEllipse(cr, 27, 18, 6, 4);
    cairo_fill(cr);
}

void pine(cairo_t* cr)
{
    cairo_rectangle(cr, 30, 48, 8, 12);
    shade(cr, Color::hex(0x7A4E26), 48, 60);
    // The tiers start at y 4, 17 and 30 and are 22 high, so each lower one is drawn over the
    // bottom 9 of the one above. The half width grows from 12 to 18 and 24.
    for (int i = 0; i < 3; ++i) {
        const double top = 4 + i * 13, half = 12 + i * 6;
        cairo_move_to(cr, 34, top);
        cairo_line_to(cr, 34 + half, top + 22);
        cairo_line_to(cr, 34 - half, top + 22);
        cairo_close_path(cr);
        shade(cr, Color::hex(0x2F7D4A), top, top + 22);
        cairo_new_path(cr);
    }
    art::setColor(cr, Color::hex(0xFFFFFF).withAlpha(0.9));
    art::pathEllipse(cr, 34, 6, 4, 2.5);
    cairo_fill(cr);
}

void bush(cairo_t* cr)
{
    // The three ellipses form one path, so they share a single gradient and read as one bush.
    art::pathEllipse(cr, 22, 40, 14, 12);
    art::pathEllipse(cr, 46, 40, 14, 12);
    art::pathEllipse(cr, 34, 30, 15, 13);
    shade(cr, Color::hex(0x4DAA46), 18, 52);
    art::setColor(cr, Color::hex(0xE84B5A));
    for (auto [x, y] : {std::pair{26.0, 34.0}, {40.0, 28.0}, {44.0, 42.0}}) {
        art::pathEllipse(cr, x, y, 2.5, 2.5);
        cairo_fill(cr);
    }
}

// The decoration table uses this for both flower kinds and passes the petal colour.
void flowers(cairo_t* cr, Color petal)
{
    for (auto [x, y] : {std::pair{20.0, 30.0}, {44.0, 24.0}, {34.0, 44.0}}) {
        art::setColor(cr, Color::hex(0x3F8F2F));
        cairo_set_line_width(cr, 2.0);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y + 14);
        cairo_stroke(cr);
        // Five petals, 72 degrees apart, have their centres 5 from the middle and a radius of 4.
        // They reach 9 out, which is the range given to shade() below.
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            art::pathEllipse(cr, x + 5 * std::cos(a), y + 5 * std::sin(a), 4, 4);
        }
        shade(cr, petal, y - 9, y + 9);
        cairo_new_path(cr);
        // The centre is drawn last to cover the place where the petals meet.
        art::setColor(cr, Color::hex(0xFFD23F));
        art::pathEllipse(cr, x, y, 3, 3);
        cairo_fill(cr);
    }
}

void mushrooms(cairo_t* cr)
{
    // The third number scales the mushroom about its point x, y: the cap's radius is 13 for the
    // first and 9.75 for the second.
    for (auto [x, y, s] : {std::tuple{24.0, 40.0, 1.0}, {44.0, 46.0, 0.75}}) {
        cairo_rectangle(cr, x - 4 * s, y - 2, 8 * s, 14 * s);
        shade(cr, Color::hex(0xF5EBD8), y - 2, y + 12 * s);
        cairo_new_path(cr);
        // With y growing downwards, the arc from half a turn to a full turn is the upper half of
        // the circle, and closing it gives the cap a flat underside. It is drawn after the stem so
        // that it covers the stem's top.
        cairo_arc(cr, x, y, 13 * s, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        shade(cr, Color::hex(0xE0413A), y - 13 * s, y);
        cairo_new_path(cr);
        art::setColor(cr, Color::hex(0xFFFFFF));
        art::pathEllipse(cr, x - 5 * s, y - 6 * s, 2.5 * s, 2 * s);
        art::pathEllipse(cr, x + 4 * s, y - 8 * s, 2 * s, 1.8 * s);
        cairo_fill(cr);
    }
}

// The gradient limits are the centre plus and minus the upright radius, as in 42 - 9 = 33 and 42 +
// 9 = 51 for the first stone.
void stones(cairo_t* cr)
{
    art::pathEllipse(cr, 26, 42, 13, 9);
    shade(cr, Color::hex(0x9CA3AB), 33, 51);
    cairo_new_path(cr);
    art::pathEllipse(cr, 44, 46, 9, 6);
    shade(cr, Color::hex(0x8A9098), 40, 52);
    cairo_new_path(cr);
    art::pathEllipse(cr, 38, 30, 7, 5);
    shade(cr, Color::hex(0xB0B6BD), 25, 35);
}

void stump(cairo_t* cr)
{
    cairo_rectangle(cr, 20, 30, 28, 18);
    shade(cr, Color::hex(0x8B5A2B), 30, 48);
    cairo_new_path(cr);
    // This ellipse rounds off the lower edge of the trunk. The pale cut face follows it and covers
    // the trunk's straight upper edge.
    art::pathEllipse(cr, 34, 48, 14, 5);
    shade(cr, Color::hex(0x8B5A2B), 43, 53);
    cairo_new_path(cr);
    art::pathEllipse(cr, 34, 30, 14, 5);
    shade(cr, Color::hex(0xE2B77A), 25, 35);
    cairo_new_path(cr);
    art::setColor(cr, Color::hex(0xB07F45));
    cairo_set_line_width(cr, 1.2);
    art::pathEllipse(cr, 34, 30, 8, 2.8);
    cairo_stroke(cr);
}

void fence(cairo_t* cr)
{
    for (double x : {10.0, 31.0, 52.0}) {
        cairo_rectangle(cr, x, 20, 7, 34);
        shade(cr, Color::hex(0xC8894A), 20, 54);
        cairo_new_path(cr);
    }
    // The rails are drawn after the posts, so they run in front of them.
    for (double y : {26.0, 40.0}) {
        cairo_rectangle(cr, 4, y, 60, 6);
        shade(cr, Color::hex(0xD99A5A), y, y + 6);
        cairo_new_path(cr);
    }
}

void pond(cairo_t* cr)
{
    art::pathEllipse(cr, 34, 36, 27, 17);
    shade(cr, Color::hex(0x4FA8E0), 19, 53);
    art::setColor(cr, Color::hex(0xFFFFFF).withAlpha(0.6));
    art::pathEllipse(cr, 26, 30, 8, 3);
    cairo_fill(cr);
    art::setColor(cr, Color::hex(0x3F9B3A));
    art::pathEllipse(cr, 46, 42, 5, 3);
    cairo_fill(cr);
}

void signpost(cairo_t* cr)
{
    cairo_rectangle(cr, 31, 24, 6, 36);
    shade(cr, Color::hex(0x8B5A2B), 24, 60);
    cairo_new_path(cr);
    // The board covers the top 6 of the post, which starts at y 24, and comes to a point at x 58
    // on the right.
    cairo_move_to(cr, 14, 12);
    cairo_line_to(cr, 50, 12);
    cairo_line_to(cr, 58, 21);
    cairo_line_to(cr, 50, 30);
    cairo_line_to(cr, 14, 30);
    cairo_close_path(cr);
    shade(cr, Color::hex(0xE3B06A), 12, 30);
}

void burrow(cairo_t* cr)
{
    art::pathEllipse(cr, 34, 40, 28, 18);
    shade(cr, Color::hex(0x9A6A3C), 22, 58);
    cairo_new_path(cr);
    // The hole spans y 31 to 53 inside a mound of 22 to 58, so a rim of earth stays visible all
    // round.
    art::pathEllipse(cr, 34, 42, 17, 11);
    art::setColor(cr, Color::hex(0x2A1A10));
    cairo_fill(cr);
}

void carrotBed(cairo_t* cr)
{
    art::pathEllipse(cr, 34, 38, 29, 19);
    shade(cr, Color::hex(0x8A5A34), 19, 57);
    art::setColor(cr, Color::hex(0x6A4224));
    cairo_set_line_width(cr, 2.0);
    // The furrows run from x 14 to 54, short enough to stay inside the ellipse at all three
    // heights, and are stroked together after the loop.
    for (double y : {30.0, 38.0, 46.0}) {
        cairo_move_to(cr, 14, y);
        cairo_line_to(cr, 54, y);
    }
    cairo_stroke(cr);
}

void haystack(cairo_t* cr)
{
    cairo_move_to(cr, 10, 54);
    // The control points at y 14 pull the curve up without being reached: its top is at (54 + 3 *
    // 14 + 3 * 14 + 54) / 8 = 24. The straws below end at y 30 and so stay inside.
    cairo_curve_to(cr, 10, 14, 58, 14, 58, 54);
    cairo_close_path(cr);
    shade(cr, Color::hex(0xE9C44F), 18, 54);
    art::setColor(cr, Color::hex(0xB88F2A));
    cairo_set_line_width(cr, 1.5);
    for (double x : {22.0, 34.0, 46.0}) {
        cairo_move_to(cr, x, 52);
        cairo_line_to(cr, x + 2, 30);
    }
    cairo_stroke(cr);
}

void snowman(cairo_t* cr)
{
    art::pathEllipse(cr, 34, 44, 15, 14);
    shade(cr, Color::hex(0xF4F9FF), 30, 58);
    cairo_new_path(cr);
    // The head comes after the body and covers the 2 by which they overlap, from y 30 to 32.
    art::pathEllipse(cr, 34, 22, 10, 10);
    shade(cr, Color::hex(0xF4F9FF), 12, 32);
    cairo_new_path(cr);
    art::setColor(cr, Color::hex(0xFF8A2A));
    // The nose is left open, because cairo closes a path by itself when filling it.
    cairo_move_to(cr, 34, 22);
    cairo_line_to(cr, 44, 24);
    cairo_line_to(cr, 34, 26);
    cairo_fill(cr);
    art::setColor(cr, kOutline);
    art::pathEllipse(cr, 30, 19, 1.6, 1.6);
    art::pathEllipse(cr, 37, 19, 1.6, 1.6);
    cairo_fill(cr);
}

void cactus(cairo_t* cr)
{
    // The radius is half the width, 7 of 14 here and 5 of 10 for the arms, so the ends are fully
    // round.
    art::pathRoundedRect(cr, 27, 10, 14, 48, 7);
    shade(cr, Color::hex(0x4CAF50), 10, 58);
    cairo_new_path(cr);
    art::pathRoundedRect(cr, 12, 24, 10, 20, 5);
    shade(cr, Color::hex(0x4CAF50), 24, 44);
    cairo_new_path(cr);
    art::pathRoundedRect(cr, 46, 18, 10, 20, 5);
    shade(cr, Color::hex(0x4CAF50), 18, 38);
}

// Draws a see-through plate with a sign on it. "move" and "sprite" have their own colour and sign,
// and any other name, even an empty one, gets the green plate with the plus.
void marker(cairo_t* cr, const std::string& name)
{
    const Color c = name == "move" ? Color::hex(0x3B7DD8) : name == "sprite" ? Color::hex(0xD8453B) : Color::hex(0x3BAA4A);
    art::pathRoundedRect(cr, 4, 4, W - 8, H - 8, 8);
    art::setColor(cr, c.withAlpha(0.45));
    cairo_fill_preserve(cr);
    art::setColor(cr, c);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The width and cap set here apply to whichever sign is chosen, since the branches merely lay
    // out lines and the stroke at the end draws them.
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (name == "move") {  // an arrow
        cairo_move_to(cr, 18, 32);
        cairo_line_to(cr, 50, 32);
        cairo_move_to(cr, 40, 22);
        cairo_line_to(cr, 50, 32);
        cairo_line_to(cr, 40, 42);
    } else if (name == "sprite") {  // a cross
        cairo_move_to(cr, 22, 18);
        cairo_line_to(cr, 46, 46);
        cairo_move_to(cr, 46, 18);
        cairo_line_to(cr, 22, 46);
    } else {  // a plus
        cairo_move_to(cr, 34, 16);
        cairo_line_to(cr, 34, 48);
        cairo_move_to(cr, 18, 32);
        cairo_line_to(cr, 50, 32);
    }
    cairo_stroke(cr);
}

// Maps the "name" property of a "decor" tile to its drawing. paintTile() rejects a name that is
// not in this table, so a new decoration has to be entered here.
const std::map<std::string, std::function<void(cairo_t*)>>& decorations()
{
    static const std::map<std::string, std::function<void(cairo_t*)>> table = {
        {"tree", tree},
        {"pine", pine},
        {"bush", bush},
        {"flowers_red", [](cairo_t* cr) { flowers(cr, Color::hex(0xF0505A)); }},
        {"flowers_yellow", [](cairo_t* cr) { flowers(cr, Color::hex(0xFFD84A)); }},
        {"mushrooms", mushrooms},
        {"stones", stones},
        {"stump", stump},
        {"fence", fence},
        {"pond", pond},
        {"signpost", signpost},
        {"burrow", burrow},
        {"carrot_bed", carrotBed},
        {"haystack", haystack},
        {"snowman", snowman},
        {"cactus", cactus},
    };
    return table;
}

}  // namespace

// Draws one tile at the context's origin and returns false, with a message, when the properties do
// not lead to a drawing. That includes a ground tile with an unknown theme. Decorations and
// markers need no theme and paint no ground of their own, so the sheet stays transparent around
// them.
bool TileSheetPainter::paintTile(cairo_t* cr, int id) const
{
    const std::string kind = m_tileset.property(static_cast<std::uint32_t>(id), "kind");
    const auto theme = themes().find(m_tileset.property(static_cast<std::uint32_t>(id), "theme"));
    // The unsigned product may wrap, which is well defined. The factor is odd, so different ids
    // keep different seeds, and neighbouring ids land far apart; id 0 gives seed 0.
    const unsigned seed = static_cast<unsigned>(id) * 2654435761u;
    if (kind == "grass" && theme != themes().end()) {
        // A missing or non-numeric variant becomes 0, the calm ground.
        grassBase(cr, theme->second, std::atoi(m_tileset.property(static_cast<std::uint32_t>(id), "variant").c_str()), seed);
    } else if (kind == "build" && theme != themes().end()) {
        buildPlot(cr, theme->second, seed);
    } else if (kind == "path" && theme != themes().end()) {
        pathPiece(cr, theme->second, m_tileset.property(static_cast<std::uint32_t>(id), "links"), seed);
    } else if (kind == "decor" && decorations().count(m_tileset.property(static_cast<std::uint32_t>(id), "name"))) {
        decorations().at(m_tileset.property(static_cast<std::uint32_t>(id), "name"))(cr);
    } else if (kind == "marker") {
        marker(cr, m_tileset.property(static_cast<std::uint32_t>(id), "name"));
    } else {
        std::fprintf(stderr, "level tools: tile %d has no drawable kind, theme or name\n", id);
        return false;
    }
    return true;
}

bool TileSheetPainter::paint(const std::string& pngPath) const
{
    const int tileWidth = static_cast<int>(m_tileset.tileSize.width), tileHeight = static_cast<int>(m_tileset.tileSize.height);
    if (m_tileset.columns < 1 || m_tileset.tileCount < 1) {
        std::fprintf(stderr, "level tools: the tileset states no columns or tile count\n");
        return false;
    }
    // Rounds up so that a last row that is partly filled still gets its space: 10 tiles in 4
    // columns give 13 / 4 = 3 rows.
    const int rows = (m_tileset.tileCount + m_tileset.columns - 1) / m_tileset.columns;
    if (tileWidth != static_cast<int>(W) || tileHeight != static_cast<int>(H)) {
        std::fprintf(stderr, "level tools: the tiles are drawn %dx%d, not %dx%d\n", static_cast<int>(W),
                     static_cast<int>(H), tileWidth, tileHeight);
        return false;
    }
    // A new ARGB32 image starts fully transparent, and tiles without a ground rely on that.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_tileset.columns * tileWidth,
                                                        rows * tileHeight);
    cairo_t* cr = cairo_create(sheet);
    bool ok = true;
    // Stops at the first tile that cannot be drawn.
    for (int id = 0; id < m_tileset.tileCount && ok; ++id) {
        cairo_save(cr);
        // Ids run along the rows: with 4 columns, id 5 is column 1, row 1, and its origin moves to
        // 68, 64.
        cairo_translate(cr, (id % m_tileset.columns) * W, (id / m_tileset.columns) * H);
        cairo_rectangle(cr, 0, 0, W, H);
        // Keeps a drawing from spilling into the neighbouring tiles; the arms of a path count on
        // this. Restoring the state afterwards lifts the clip and also resets the line settings
        // the tile changed.
        cairo_clip(cr);
        ok = paintTile(cr, id);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // After a failed tile nothing is written, so an existing picture at that path is left as it
    // was.
    if (ok && cairo_surface_write_to_png(sheet, pngPath.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "level tools: cannot write %s\n", pngPath.c_str());
        ok = false;
    }
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace levels
