/*
 * Draws the countdown, the caption boards and the two pointers of the tutorial. Each helper
 * returns a finished Canvas, and addTutorialPictures() files them under their picture paths. The
 * shapes are built up in layers from back to front, so the order of the calls inside a helper
 * decides what stays visible.
 */
#include "uigame/GamePictures.h"

#include "common/Board.h"
#include "common/Glyph.h"
#include "common/Shapes.h"
#include "common/Text.h"

#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

Canvas countdownDigit(const std::string& text, int width, int height, double size, const Color& top,
                      const Color& bottom)
{
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The advance width centres the text across. y is the baseline: y_bearing is negative, so half
    // the height above the baseline is added to the middle. With height 150 and a bearing of -94,
    // y is 122 and the top is at 28, which leaves 28 above and below.
    const double x = (width - e.x_advance) / 2, y = height / 2.0 - e.y_bearing / 2.0;
    // From back to front: a shadow 4 points lower, a dark rim and a white rim. Half of each stroke
    // falls outside the letter, so 3 points of white show there with 4 of dark around them.
    for (const auto& [offset, color, stroke] :
         {std::tuple{4.0, Color::hex(0x000000, 0.3), 14.0}, std::tuple{0.0, palette::ink, 14.0},
          std::tuple{0.0, palette::white, 6.0}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + offset);
        cairo_text_path(cr, text.c_str());
        setColor(cr, color);
        cairo_set_line_width(cr, stroke);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    // The gradient runs from the top of the letters to the baseline. The fill comes last and hides
    // the inner halves of the strokes.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

// A caption board that slides in from the top edge.
Canvas caption(const std::string& text, int width, int height, double size)
{
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    drawBoard(cr, {0, 0, double(width), double(height), palette::wood, palette::cream, 9, "", palette::red, 20});
    TextStyle t;
    t.size = size;
    t.fill = palette::boardText;
    t.outlineWidth = 0;
    // The text may take up the width less 20 points on each side, such as 500 of 540.
    drawTextFit(cr, text, width / 2.0, height / 2.0 - 2, width - 40, t);
    return c;
}

Canvas buildHere()
{
    Canvas c(68, 64);
    cairo_t* cr = c.cr();
    glow(cr, 34, 32, 34, Color::hex(0xfff27a, 0.55));
    pathRoundedRect(cr, 4, 4, 60, 56, 10);
    const double dash[] = {9, 5};
    // Both strokes follow the same path with the same dashes, so the green 3 wide lies on the dark
    // 5 wide and leaves a rim of 1 point.
    cairo_set_dash(cr, dash, 2, 0);
    strokeFlat(cr, palette::ink.withAlpha(0.5), 5);
    pathRoundedRect(cr, 4, 4, 60, 56, 10);
    strokeFlat(cr, Color::hex(0x8aff5a), 3);
    // Dashes stay set on the context and would otherwise reach the strokes of later shapes.
    cairo_set_dash(cr, nullptr, 0, 0);
    drawGlyph(cr, Glyph::Star, 34, 32, 26);
    return c;
}

// A pointing glove; its bottom-left corner is its anchor and the finger points up and left.
Canvas hand()
{
    Canvas c(64, 72);
    cairo_t* cr = c.cr();
    // The glove is drawn upright about its own origin; the turn of -36 degrees tips the finger to
    // the left.
    cairo_translate(cr, 34, 40);
    cairo_rotate(cr, -kPi / 5);
    const Color glove = palette::white;
    // Palm with folded fingers.
    pathRoundedRect(cr, -13, -6, 28, 30, 11);
    fillStyled(cr, glove, -6, 24, 2.6);
    for (int i = 0; i < 3; ++i) {
        // Each finger is 9 high and its two shading values are its own top and bottom: for i = 1
        // they are 5 and 14.
        pathRoundedRect(cr, 15 - 2, -4 + i * 9, 10, 9, 4.5);
        fillStyled(cr, glove, -4 + i * 9, 5 + i * 9, 2.2);
    }
    // Index finger, pointing up.
    pathRoundedRect(cr, -9, -36, 11, 36, 5.5);
    fillStyled(cr, glove, -36, 0, 2.6);
    // Thumb.
    pathRoundedRect(cr, -20, 2, 12, 18, 6);
    fillStyled(cr, glove, 2, 20, 2.4);
    // Cuff.
    pathRoundedRect(cr, -15, 22, 32, 9, 4);
    fillStyled(cr, palette::red, 22, 31, 2.4);
    return c;
}

}  // namespace

void addTutorialPictures(PictureSet& set)
{
    const Color top = Color::hex(0xfff2a0), bottom = Color::hex(0xff9a2e);
    set.add("ui/time_3.png", countdownDigit("3", 120, 150, 130, top, bottom));
    set.add("ui/time_2.png", countdownDigit("2", 120, 150, 130, top, bottom));
    set.add("ui/time_1.png", countdownDigit("1", 120, 150, 130, top, bottom));
    // Three characters need a wider canvas and a smaller size than the single digits.
    set.add("ui/time_0.png", countdownDigit("GO!", 260, 140, 110, Color::hex(0xd8ffa0), Color::hex(0x4cbf3f)));
    set.add("ui/ts1.png", caption("Tap the glowing tile to build a turret", 540, 70, 24));
    set.add("ui/ts2.png", caption("Tap your turret again to upgrade it", 540, 70, 24));
    set.add("ui/ts4.png", caption("Turrets shoot the selected obstacle first", 540, 70, 24));
    set.add("ui/ts5.png", caption("Well done! Tap anywhere to start", 540, 70, 24));
    set.add("ui/ts6.png",
            caption("5 free shovels! Select an obstacle,\nthen tap the shovel to dig it away", 500, 96, 22));
    set.add("ui/ts_gq.png", buildHere());
    set.add("ui/ts_hand.png", hand());
}

}  // namespace art
