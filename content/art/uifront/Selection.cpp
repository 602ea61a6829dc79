/*
 * Draws the stage selection page: its bars, board, paging arrows, stage frame, lock and star
 * ratings. The builders return finished canvases and keep nothing between calls;
 * addSelectionPictures names them and adds them to the set. Variants come from parameters: a flag
 * for the arrow's state, a star count for the rating and a pressed flag for the buttons.
 */
#include "uifront/FrontPictures.h"

#include "common/Board.h"
#include "common/Button.h"
#include "common/Glyph.h"
#include "common/Shapes.h"
#include "common/Text.h"

namespace art {

namespace {

Canvas toolBar()
{
    Canvas c(800, 64);
    cairo_t* cr = c.cr();
    drawWoodBar(cr, 800, 58, 6, {14.0, 28.0, 42.0});
    return c;
}

Canvas title()
{
    Canvas c(330, 56);
    drawRibbon(c.cr(), 165, 30, 270, 46, palette::red, "Select Stage", 24);
    return c;
}

ButtonStyle barButton(const std::string& label, Color face, Glyph glyph)
{
    return {.width = 112, .height = 48, .face = face, .label = label, .textSize = 18, .glyph = glyph, .glyphSize = 20};
}

Canvas board()
{
    Canvas c(780, 370);
    drawBoard(c.cr(), {0, 0, 780, 370, palette::wood, Color::hex(0xfbeccb), 14, "", palette::red, 24});
    return c;
}

Canvas arrow(bool active)
{
    Canvas c(62, 74);
    cairo_t* cr = c.cr();
    const Color face = active ? palette::orange : Color::hex(0xa7a29c);
    // The arrow points left, with its tip at the smallest x. This first copy is the shadow,
    // shifted by (2, 3) from the coloured one: its tip is at (6, 37) against (4, 34). An edit to
    // one outline has to be made to the other.
    pathRoundedPolygon(cr, {{6, 37}, {44, 6}, {44, 24}, {58, 24}, {58, 50}, {44, 50}, {44, 68}}, 6);
    fillFlat(cr, Color::hex(0x000000, 0.2));
    pathRoundedPolygon(cr, {{4, 34}, {42, 3}, {42, 21}, {56, 21}, {56, 47}, {42, 47}, {42, 65}}, 6);
    fillStyled(cr, face, 3, 65, 3);
    if (active) gloss(cr, 36, 20, 14, 6, 0.5);
    return c;
}

// The frame over an open stage's thumbnail: a wooden border around a 160 × 96 window that
// stays transparent, its centre 5 points above the frame's centre; the rating sits on top.
Canvas stageFrame()
{
    Canvas c(216, 176);
    cairo_t* cr = c.cr();
    // The window is centred across, as 28 + 80 = 108 is half of 216. Its middle is at y = 35 + 48
    // = 83, while the frame's is at 88.
    const double wx = 28, wy = 35, ww = 160, wh = 96;
    pathRoundedRect(cr, 4, 8, 208, 164, 16);
    pathRoundedRect(cr, wx, wy, ww, wh, 6);
    // With the even-odd rule the area inside both rectangles is left unpainted, which keeps the
    // window open. Under the winding rule the inner rectangle would be filled as well, so the rule
    // stays on for both rings.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStyled(cr, palette::wood, 8, 172, 3);
    pathRoundedRect(cr, wx - 5, wy - 5, ww + 10, wh + 10, 9);
    pathRoundedRect(cr, wx, wy, ww, wh, 6);
    fillStyled(cr, palette::gold, wy - 5, wy + wh + 5, 2);
    // The rule belongs to the cairo context and would otherwise carry over to the plate and nails.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A plate under the window and two nails.
    pathRoundedRect(cr, 62, 143, 92, 20, 8);
    fillStyled(cr, palette::wood.lighter(0.15), 143, 163, 2);
    for (double x : {14.0, 202.0}) {
        pathCircle(cr, x, 150, 3);
        fillBall(cr, Color::hex(0xd8c3a0), x, 150, 3, 1.2);
    }
    return c;
}

Canvas stageLock()
{
    Canvas c(200, 150);
    cairo_t* cr = c.cr();
    pathRoundedRect(cr, 4, 8, 192, 138, 16);
    fillFlat(cr, Color::hex(0x000000, 0.2));
    pathRoundedRect(cr, 4, 4, 192, 138, 16);
    fillStyled(cr, Color::hex(0x9d968c), 4, 142, 3);
    pathRoundedRect(cr, 18, 18, 164, 110, 10);
    fillStyledInk(cr, Color::hex(0x6e6860), 18, 128, Color::hex(0x4a4540), 2);
    drawGlyph(cr, Glyph::Lock, 100, 70, 70);
    return c;
}

Canvas rating(int stars)
{
    Canvas c(126, 44);
    cairo_t* cr = c.cr();
    pathRoundedRect(cr, 3, 8, 120, 30, 15);
    setColor(cr, Color::hex(0x2a1a10, 0.6));
    cairo_fill(cr);
    // The centres are 26, 63 and 100, so the larger middle star sits at half of 126. Stars light
    // from the left: with stars = 2, indices 0 and 1 are lit and 2 is not.
    for (int i = 0; i < 3; ++i) drawStar(cr, 26 + i * 37, 22, i == 1 ? 19 : 16, i < stars);
    return c;
}

}  // namespace

void addSelectionPictures(PictureSet& set)
{
    set.add("ui/select_bg_bar.png", toolBar());
    set.add("ui/select_title.png", title());
    for (bool pressed : {false, true}) {
        const std::string suffix = pressed ? "_press.png" : ".png";
        set.add("ui/main_menu_btn" + suffix, drawButton(barButton("Menu", palette::blue, Glyph::Home), pressed));
        set.add("ui/main_menu_back_btn" + suffix,
                drawButton(barButton("Back", palette::blue, Glyph::ArrowLeft), pressed));
    }
    set.add("ui/select_board.png", board());
    set.add("ui/stage_arrow.png", arrow(true));
    set.add("ui/stage_arrow2.png", arrow(false));
    set.add("ui/stage_board.png", stageFrame());
    set.add("ui/stage_lock.png", stageLock());
    // The names run from "ui/perfect_1.png" to "ui/perfect_3.png"; no picture is made for zero
    // stars.
    for (int r = 1; r <= 3; ++r) set.add("ui/perfect_" + std::to_string(r) + ".png", rating(r));
}

}  // namespace art
