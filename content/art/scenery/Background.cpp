/*
 * Paints one 800 x 1050 landscape and adds it to the set as "HelloWorld.jpg". Everything goes onto
 * a single canvas from back to front, so the order of calls is the layering: sky, far hills and
 * trees, near hills, fortress, foreground meadow, path, flowers, carrot patch and rabbits.
 * Positions are fixed canvas coordinates, apart from the flowers and tufts, which are scattered
 * from a generator with a fixed seed.
 */
#include "scenery/Scenery.h"

#include "common/Rng.h"
#include "common/Shapes.h"
#include "subjects/BunnyArt.h"
#include "subjects/CarrotArt.h"

#include <cmath>

namespace art {

namespace {

constexpr int kWidth = 800, kHeight = 1050;
constexpr double kPi = 3.14159265358979323846;

void sky(cairo_t* cr)
{
    // The gradient ends at 800; below that cairo carries on with its last colour, so the full
    // height is filled.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 800);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 0.36, 0.70, 0.93);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.66, 0.87, 0.98);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.90, 0.97, 1.0);
    cairo_rectangle(cr, 0, 0, kWidth, kHeight);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context keeps its own reference while the pattern is its source, so only the one from
    // the create call is given up here.
    cairo_pattern_destroy(g);
    // The sun, high on the right.
    glow(cr, 660, 130, 120, Color::hex(0xfff6c0, 0.7));
    pathCircle(cr, 660, 130, 46);
    fillBall(cr, Color::hex(0xffe066), 660, 130, 46, 0);
    const struct {
        double x, y, s;
    } clouds[] = {{120, 90, 1.1}, {420, 170, 0.8}, {220, 300, 0.9}, {640, 330, 1.2},
                  {90, 470, 0.8}, {500, 520, 0.9}, {740, 600, 0.7}, {300, 620, 0.6}};
    for (const auto& c : clouds) drawCloud(cr, c.x, c.y, c.s);
}

// Drawn from back to front as well: the bank, the wall with its battlements, then the towers over
// the wall's ends, and last the flag, gate and stone courses. Parts share edges by number, such as
// 830 for the foot of wall, towers and gate, so moving one means moving the others.
void fortress(cairo_t* cr)
{
    const Color wall = Color::hex(0xc9c1b4), dark = Color::hex(0xa79f92);
    // The glacis: a sloped earth bank in front of the wall.
    cairo_move_to(cr, 440, 890);
    cairo_curve_to(cr, 500, 840, 520, 830, 560, 826);
    cairo_line_to(cr, 760, 826);
    cairo_curve_to(cr, 790, 830, 800, 850, 810, 890);
    cairo_close_path(cr);
    fillStyled(cr, Color::hex(0x8fcf5a), 826, 890, 2.6);
    // Wall with battlements, two towers and a gate.
    pathRoundedRect(cr, 520, 730, 250, 100, 4);
    fillStyled(cr, wall, 730, 830, 3);
    // The battlements start at 524 and the last ends at 524 + 7 * 31 + 20 = 761, inside the wall's
    // 520 to 770. They reach 4 below the wall's top edge, which leaves no gap.
    for (int i = 0; i < 8; ++i) {
        pathRoundedRect(cr, 524 + i * 31, 712, 20, 22, 3);
        fillStyled(cr, wall, 712, 734, 3);
    }
    for (double x : {500.0, 740.0}) {
        pathRoundedRect(cr, x, 670, 62, 160, 5);
        fillStyled(cr, dark, 670, 830, 3);
        // Three blocks from x - 4 to x - 4 + 50 + 20 = x + 66 stand out 4 on both sides of the 62
        // wide tower.
        for (int i = 0; i < 3; ++i) {
            pathRoundedRect(cr, x - 4 + i * 25, 652, 20, 22, 3);
            fillStyled(cr, dark, 652, 674, 3);
        }
        pathRoundedRect(cr, x + 22, 700, 18, 30, 9);
        fillFlat(cr, Color::hex(0x4a3a30));
    }
    // Flag with a carrot on the left tower.
    cairo_move_to(cr, 531, 652);
    cairo_line_to(cr, 531, 590);
    strokeFlat(cr, Color::hex(0x6b4a2f), 4);
    cairo_move_to(cr, 533, 592);
    cairo_curve_to(cr, 560, 585, 575, 600, 600, 594);
    cairo_line_to(cr, 600, 624);
    cairo_curve_to(cr, 575, 630, 560, 615, 533, 622);
    cairo_close_path(cr);
    fillStyled(cr, palette::red, 590, 630, 2.4);
    drawCarrot(cr, 566, 608, 26, 70);
    // Gate.
    cairo_move_to(cr, 610, 830);
    cairo_line_to(cr, 610, 780);
    // With y pointing down, going from pi to 2 pi passes over the top: from (610, 780) up to y 745
    // and down to (680, 780), in line with the gate's sides.
    cairo_arc(cr, 645, 780, 35, kPi, 2 * kPi);
    cairo_line_to(cr, 680, 830);
    cairo_close_path(cr);
    fillStyled(cr, Color::hex(0x8a5a32), 745, 830, 3);
    for (double x : {622.0, 634.0, 646.0, 658.0, 670.0}) {
        cairo_move_to(cr, x, 752);
        cairo_line_to(cr, x, 828);
    }
    strokeFlat(cr, Color::hex(0x5e3c22), 1.6);
    // Stone courses.
    for (double y : {760.0, 790.0})
        for (double x = 530 + (y == 790 ? 15 : 0); x < 600; x += 30) {
            // The upper course has dashes at 530, 560 and 590, the lower one at 545 and 575, half
            // a step over. The last dash ends at 608, just short of the gate at 610.
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 18, y);
        }
    strokeFlat(cr, dark.withAlpha(0.8), 2);
}

void meadow(const Canvas& canvas, Rng& rng)
{
    cairo_t* cr = canvas.cr();
    drawHills(cr, kWidth, 640, 120, Color::hex(0xa8d8a0), 0.7);
    // The sine shifts each tree by up to 8 so that the row is not level.
    for (double x : {80.0, 160.0, 330.0, 420.0}) drawRoundTree(cr, x, 742 + std::sin(x) * 8, 70, Color::hex(0x6cbf52));
    drawHills(cr, kWidth, 760, 110, Color::hex(0x8ccf58), 2.1);
    // Goes between the near hills and the foreground, which then covers the lower edge of the
    // bank.
    fortress(cr);
    // The foreground meadow.
    cairo_move_to(cr, -10, 880);
    cairo_curve_to(cr, 200, 860, 520, 870, 810, 890);
    cairo_line_to(cr, 810, kHeight + 10);
    cairo_line_to(cr, -10, kHeight + 10);
    cairo_close_path(cr);
    fillStyledInk(cr, palette::grass, 860, kHeight, palette::grass.darker(0.35), 2.5);
    // A sandy path winding from the left edge to the gate.
    cairo_move_to(cr, -10, 960);
    cairo_curve_to(cr, 160, 920, 300, 990, 430, 950);
    cairo_curve_to(cr, 520, 920, 600, 900, 645, 836);
    cairo_line_to(cr, 690, 840);
    cairo_curve_to(cr, 640, 920, 560, 960, 440, 995);
    cairo_curve_to(cr, 300, 1035, 160, 965, -10, 1010);
    cairo_close_path(cr);
    fillStyled(cr, Color::hex(0xecd09a), 836, 1030, 2.6);
    // Flowers and grass tufts.
    for (int i = 0; i < 60; ++i) {
        // Both numbers are drawn before the path test, so a skipped spot uses up its share and the
        // later ones stay where they are if the test changes.
        const double x = rng.uniform(0, kWidth), y = rng.uniform(890, kHeight);
        // The cleared band is 40 to each side of a sloping line: at x = 300 its middle is 975, so
        // spots between 935 and 1015 are dropped.
        if (y > 915 && y < 1030 && x < 700 && std::abs(y - (960 + x * 0.05)) < 40) continue;  // keep the path clear
        if (i % 3 == 0) {
            const Color petal = i % 2 ? Color::hex(0xfff0a0) : Color::hex(0xff9fc0);
            // 1.2566 is a fifth of a full turn in radians, which spreads the five petals evenly
            // around the centre.
            for (int k = 0; k < 5; ++k)
                pathCircle(cr, x + 3.5 * std::cos(k * 1.2566), y + 3.5 * std::sin(k * 1.2566), 2.6);
            fillFlat(cr, petal);
            pathCircle(cr, x, y, 2);
            fillFlat(cr, Color::hex(0xffa928));
        } else {
            cairo_move_to(cr, x - 4, y + 3);
            cairo_line_to(cr, x - 2, y - 5);
            cairo_move_to(cr, x, y + 3);
            cairo_line_to(cr, x + 1, y - 7);
            cairo_move_to(cr, x + 3, y + 3);
            cairo_line_to(cr, x + 5, y - 4);
            strokeFlat(cr, palette::grass.darker(0.3), 1.6);
        }
    }
    // The carrot patch in front of the gate, and rabbits hopping toward it.
    pathEllipse(cr, 690, 915, 62, 16);
    fillStyled(cr, Color::hex(0x9b6a3e), 899, 931, 2.4);
    // The carrots fan out: x runs 650, 677, 704, 731 and the last argument -12, -4, 4, 12.
    for (int i = 0; i < 4; ++i) drawCarrot(cr, 650 + i * 27, 898 + (i % 2) * 6, 44, -12 + i * 8);
    composeParts(canvas, bunnyParts(5), 300, 952, 1.3);
    composeParts(canvas, bunnyParts(7), 200, 968, 1.2);
    composeParts(canvas, bunnyParts(4), 392, 938, 1.2);
}

}  // namespace

void addBackground(PictureSet& set)
{
    Canvas c(kWidth, kHeight);
    Rng rng(99);
    // Must come first, since the sky fills the whole canvas.
    sky(c.cr());
    meadow(c, rng);
    set.add("HelloWorld.jpg", std::move(c));
}

}  // namespace art
