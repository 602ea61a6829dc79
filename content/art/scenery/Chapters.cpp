/*
 * Paints the chapter cards and adds each to the picture set. A scene function fills a whole
 * card-sized landscape canvas without regard to the frame; chapter() then draws the frame, shows
 * the landscape through the clipped window and lays ribbon and badge on top. Coordinates run y
 * down and later calls cover earlier ones, so a scene goes from sky to hills to the things in
 * front. Random scatter comes from one generator seeded by the chapter number, so adding or moving
 * a draw shifts the scatter drawn after it.
 */
#include "scenery/Scenery.h"

#include "common/Board.h"
#include "common/Glyph.h"
#include "common/Rng.h"
#include "common/Shapes.h"
#include "common/Text.h"
#include "subjects/BunnyArt.h"
#include "subjects/CarrotArt.h"

#include <cmath>

namespace art {

namespace {

// Size of a card and also of the landscape canvas, so a scene works in card coordinates and is
// painted at 0, 0 without a shift.
constexpr int kW = 380, kH = 280;
// The landscape window inside the frame.
constexpr double kX = 16, kY = 16, kWw = 348, kWh = 204;

void skyGradient(cairo_t* cr, Color top, Color bottom)
{
    // The gradient spans only the window, y 16 to 220, while the rectangle covers the canvas;
    // cairo pads a gradient with its end colours beyond the stops.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kY, 0, kY + kWh);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_rectangle(cr, 0, 0, kW, kH);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this gives up only ours.
    cairo_pattern_destroy(g);
}

void meadow(const Canvas& c, Rng& rng)
{
    cairo_t* cr = c.cr();
    skyGradient(cr, Color::hex(0x6cc0f0), Color::hex(0xd6f1ff));
    drawCloud(cr, 90, 60, 0.6);
    drawCloud(cr, 270, 44, 0.5);
    drawHills(cr, kW, 110, 60, Color::hex(0x9fd68a), 1.0);
    drawHills(cr, kW, 150, 50, palette::grass, 2.5);
    for (int i = 0; i < 30; ++i) {
        // With radius 2.6 these ranges keep the flowers inside the window, which ends at x 364 and
        // y 220.
        const double x = rng.uniform(20, 360), y = rng.uniform(175, 215);
        pathCircle(cr, x, y, 2.6);
        fillFlat(cr, i % 2 ? Color::hex(0xfff0a0) : Color::hex(0xff9fc0));
    }
    drawRoundTree(cr, 60, 160, 60, Color::hex(0x6cbf52));
    composeParts(c, bunnyParts(1), 250, 190, 0.9);
    drawCarrot(cr, 310, 182, 36, 10);
}

void autumn(const Canvas& c, Rng& rng)
{
    cairo_t* cr = c.cr();
    skyGradient(cr, Color::hex(0xffb870), Color::hex(0xffe6c0));
    drawHills(cr, kW, 120, 60, Color::hex(0xd99a50), 0.4);
    // Base follows i % 2 and height i % 3, so the mix repeats only after six trees: tree 4 stands
    // at x 288, base 165, height 80, in orange.
    for (int i = 0; i < 6; ++i)
        drawRoundTree(cr, 40 + i * 62, 165 + (i % 2) * 8, 70 + (i % 3) * 10,
                      i % 2 ? Color::hex(0xe8603c) : Color::hex(0xffa030));
    drawHills(cr, kW, 170, 40, Color::hex(0xb8c85a), 1.7);
    for (int i = 0; i < 24; ++i) {
        const double x = rng.uniform(20, 360), y = rng.uniform(30, 210);
        pathEllipse(cr, x, y, 4, 2.4);
        fillFlat(cr, i % 2 ? Color::hex(0xe8603c) : Color::hex(0xffc040));
    }
    composeParts(c, bunnyParts(3), 250, 196, 0.9);
}

// A cactus of rounded strokes: a trunk and two arms bent upwards, outlined.
void drawCactus(cairo_t* cr, double x, double base, double h)
{
    // The path is needed twice, and a plain cairo stroke leaves the current path empty, so it is
    // rebuilt for the second stroke.
    auto body = [&] {
        cairo_move_to(cr, x, base);
        cairo_line_to(cr, x, base - h);
        cairo_move_to(cr, x, base - h * 0.45);
        cairo_line_to(cr, x - h * 0.3, base - h * 0.45);
        cairo_line_to(cr, x - h * 0.3, base - h * 0.75);
        cairo_move_to(cr, x, base - h * 0.6);
        cairo_line_to(cr, x + h * 0.28, base - h * 0.6);
        cairo_line_to(cr, x + h * 0.28, base - h * 0.85);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    body();
    // The ink stroke is 5 wider than the green one over it, which leaves a 2.5 rim on each side
    // whatever the height: for h = 70 the widths are 23.2 and 18.2.
    strokeFlat(cr, palette::ink, h * 0.26 + 5);
    body();
    strokeFlat(cr, Color::hex(0x5aa04a), h * 0.26);
}

void desert(const Canvas& c, Rng& rng)
{
    cairo_t* cr = c.cr();
    skyGradient(cr, Color::hex(0x7cc6f2), Color::hex(0xfff0c8));
    pathCircle(cr, 300, 56, 26);
    fillFlat(cr, Color::hex(0xfff3a0));
    drawHills(cr, kW, 120, 60, Color::hex(0xf0c878), 0.6);
    drawHills(cr, kW, 160, 45, Color::hex(0xf6dc9a), 2.0);
    for (int i = 0; i < 26; ++i) {
        pathCircle(cr, rng.uniform(20, 360), rng.uniform(180, 215), rng.uniform(1.2, 2.2));
        fillFlat(cr, Color::hex(0xc89a58));
    }
    drawCactus(cr, 60, 200, 70);
    drawCactus(cr, 340, 196, 46);
    composeParts(c, bunnyParts(3), 230, 196, 0.9);
    drawCarrot(cr, 290, 188, 32, 10);
}

void snow(const Canvas& c, Rng& rng)
{
    cairo_t* cr = c.cr();
    skyGradient(cr, Color::hex(0x8fc3ee), Color::hex(0xeaf6ff));
    for (const auto& [x, h] : {std::pair{80.0, 120.0}, std::pair{200.0, 150.0}, std::pair{320.0, 110.0}}) {
        pathRoundedPolygon(cr, {{x - h * 0.8, 190}, {x, 190 - h}, {x + h * 0.8, 190}}, 8);
        fillStyled(cr, Color::hex(0x9aa8c0), 190 - h, 190, 2.6);
        // The cap's foot lies 0.35 h below the peak, where the slope's half width is 0.8 × 0.35 =
        // 0.28 h, so its corners meet the rock's sides. For h = 150 that is y 92.5 and 42 to
        // either side.
        pathRoundedPolygon(cr, {{x - h * 0.28, 190 - h * 0.65}, {x, 190 - h}, {x + h * 0.28, 190 - h * 0.65}}, 5);
        fillFlat(cr, Color::hex(0xf4f9ff));
    }
    drawHills(cr, kW, 165, 40, Color::hex(0xf4f9ff), 1.3);
    for (double x : {40.0, 330.0, 360.0}) drawPine(cr, x, 205, 60, Color::hex(0x3f8f5a), true);
    for (int i = 0; i < 40; ++i) {
        pathCircle(cr, rng.uniform(10, 370), rng.uniform(10, 220), rng.uniform(1.2, 2.6));
        fillFlat(cr, palette::white);
    }
    composeParts(c, bunnyParts(10), 200, 196, 0.9);
}

// The generator goes unused, but the parameter stays so that the function fits chapter()'s scene
// pointer.
void locked(const Canvas& c, Rng&)
{
    cairo_t* cr = c.cr();
    skyGradient(cr, Color::hex(0x4a4560), Color::hex(0x8a85a0));
    drawHills(cr, kW, 140, 50, Color::hex(0x6a6580), 1.1);
    drawGlyph(cr, Glyph::Lock, kW / 2.0, 110, 90);
}

Canvas chapter(int number, const std::string& name, void (*scene)(const Canvas&, Rng&))
{
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    Canvas landscape(kW, kH);
    Rng rng(500 + number);
    scene(landscape, rng);
    // Frame, then the landscape through the window, then the title ribbon.
    pathRoundedRect(cr, 2, 6, kW - 4, kH - 8, 20);
    // A translucent copy of the frame 4 lower makes the shadow.
    fillFlat(cr, Color::hex(0x000000, 0.22));
    pathRoundedRect(cr, 2, 2, kW - 4, kH - 8, 20);
    fillStyled(cr, palette::wood, 2, kH - 6, 3);
    cairo_save(cr);
    pathRoundedRect(cr, kX, kY, kWw, kWh, 12);
    cairo_clip(cr);
    c.paint(landscape, 0, 0);
    // The clip must end here: the ribbon reaches from y 218 to 270, almost wholly below the
    // window.
    cairo_restore(cr);
    // Clipping used up the path, so it is built again; the gold line then covers the cut edge of
    // the landscape.
    pathRoundedRect(cr, kX, kY, kWw, kWh, 12);
    strokeFlat(cr, palette::gold, 3);
    // Number 5 is tied to the locked scene: it alone gets the grey ribbon and, below, a question
    // mark for its badge.
    drawRibbon(cr, kW / 2.0, kH - 36, 300, 52, number == 5 ? palette::grey : palette::red, name, 22);
    TextStyle badge;
    badge.size = 15;
    badge.outline = palette::ink;
    badge.outlineWidth = 2.5;
    pathCircle(cr, 40, 40, 20);
    fillBall(cr, palette::gold, 40, 40, 20, 2.4);
    drawText(cr, number == 5 ? "?" : std::to_string(number), 40, 40, badge);
    return c;
}

}  // namespace

void addChapterPictures(PictureSet& set)
{
    // The number in the file name and the one passed are separate and must agree, since badge and
    // seed follow the argument.
    set.add("ui/chapter_1.png", chapter(1, "Green Meadow", meadow));
    // Each card shows the landscape its chapter's maps are drawn in.
    set.add("ui/chapter_2.png", chapter(2, "Sunny Desert", desert));
    set.add("ui/chapter_3.png", chapter(3, "Snowy Peaks", snow));
    set.add("ui/chapter_4.png", chapter(4, "Autumn Woods", autumn));
    set.add("ui/chapter_5.png", chapter(5, "Coming Soon", locked));
}

}  // namespace art
