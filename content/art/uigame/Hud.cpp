/*
 * Draws the top bar of a running stage with its buttons, and the small boards, bars and tips shown
 * during play. Each canvas helper paints back to front on a canvas of its own, and addHudPictures
 * stores the results under their "ui/" names. Some pictures are made to lie on one another, such
 * as the round bar on the track in the top bar and the life bar on its board, so their sizes have
 * to be changed together.
 */
#include "uigame/GamePictures.h"

#include "common/Board.h"
#include "common/Button.h"
#include "common/Glyph.h"
#include "common/Shapes.h"
#include "common/Text.h"

namespace art {

namespace {

Canvas topBar()
{
    Canvas c(800, 52);
    cairo_t* cr = c.cr();
    // A wooden plank along the top edge with a soft shadow under it.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 44, 0, 52);
    // The shadow fades from 0.3 at the plank's lower edge, y 44, to nothing at the bottom of the
    // canvas, y 52.
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.3);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, 0, 44, 800, 8);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 800, 0);
    cairo_line_to(cr, 800, 44);
    cairo_line_to(cr, 0, 44);
    cairo_close_path(cr);
    fillStyledInk(cr, palette::wood.withAlpha(0.92), 0, 46, palette::wood.darker(0.5), 0);
    cairo_move_to(cr, 0, 44);
    cairo_line_to(cr, 800, 44);
    strokeFlat(cr, palette::wood.darker(0.55), 3);
    // The three grain lines are gathered in one path and stroked together after the loop; each
    // bends 2 up and then 2 down on its way across.
    for (double y : {12.0, 24.0, 34.0}) {
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 260, y - 2, 540, y + 2, 800, y);
    }
    strokeFlat(cr, palette::wood.lighter(0.2).withAlpha(0.3), 1.2);
    // Gold counter, shovel counter and the round track.
    drawSlot(cr, 8, 8, 146, 34);
    drawCoin(cr, 27, 25, 13);
    drawSlot(cr, 162, 8, 136, 34);
    drawShovel(cr, 182, 25, 30);
    // The track is 282 by 24 and roundBar() is 278 by 20, so a centred bar leaves a rim of 2 on
    // every side.
    pathRoundedRect(cr, 306, 13, 282, 24, 12);
    setColor(cr, Color::hex(0x2a1a10, 0.55));
    cairo_fill_preserve(cr);
    strokeFlat(cr, Color::hex(0xffffff, 0.3), 1.5);
    return c;
}

Canvas roundBar()
{
    Canvas c(278, 20);
    cairo_t* cr = c.cr();
    pathRoundedRect(cr, 1, 1, 276, 18, 9);
    fillStyledInk(cr, Color::hex(0x8edc4a), 1, 19, Color::hex(0x2f6b1c), 1.6);
    gloss(cr, 139, 6, 130, 3.5, 0.5);
    return c;
}

// The same line is stroked twice, 5 wide in dark and then 2.2 wide in light, which leaves a dark
// edge of 1.4 on both sides.
Canvas slash()
{
    Canvas c(12, 20);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 9, 2);
    cairo_line_to(cr, 3, 18);
    strokeFlat(cr, Color::hex(0x1c3350), 5);
    cairo_move_to(cr, 9, 2);
    cairo_line_to(cr, 3, 18);
    strokeFlat(cr, Color::hex(0xd8eeff), 2.2);
    return c;
}

ButtonStyle hudButton(Color face, Glyph glyph)
{
    return {.width = 62, .height = 48, .face = face, .glyph = glyph, .glyphSize = 26, .radius = 14};
}

Canvas priceBoard(int width, int height, double coinX)
{
    Canvas c(width, height);
    cairo_t* cr = c.cr();
    // The radius is half the height of the inset rectangle, which makes the ends half circles: a
    // height of 26 gives a rectangle 24 high and a radius of 12.
    pathRoundedRect(cr, 1, 1, width - 2, height - 2, height / 2.0 - 1);
    setColor(cr, Color::hex(0x2a1a10, 0.78));
    cairo_fill_preserve(cr);
    strokeFlat(cr, palette::gold.withAlpha(0.9), 1.6);
    // For a height of 26 the coin's radius is 9, so a coinX of 11 puts it between x 2 and 20,
    // clear of the left edge.
    drawCoin(cr, coinX, height / 2.0, height / 2.0 - 4);
    return c;
}

Canvas lifeBoard()
{
    Canvas c(46, 9);
    pathRoundedRect(c.cr(), 0.5, 0.5, 45, 8, 4);
    setColor(c.cr(), Color::hex(0x3a1512));
    cairo_fill_preserve(c.cr());
    strokeFlat(c.cr(), Color::hex(0x1a0806), 1);
    return c;
}

// Has the same canvas size as lifeBoard(), with the bar inset by 1 more, so drawing both at one
// position leaves the board visible as a frame.
Canvas lifeBar()
{
    Canvas c(46, 9);
    cairo_t* cr = c.cr();
    pathRoundedRect(cr, 1.5, 1.5, 43, 6, 3);
    fillStyledInk(cr, Color::hex(0x5fe04a), 1.5, 7.5, palette::ink, 0);
    cairo_rectangle(cr, 3, 2.2, 40, 1.6);
    fillFlat(cr, palette::white.withAlpha(0.45));
    return c;
}

Canvas levelUpTip()
{
    Canvas c(26, 30);
    cairo_t* cr = c.cr();
    glow(cr, 13, 14, 13, Color::hex(0xb6ff7a, 0.6));
    drawGlyph(cr, Glyph::ArrowUp, 13, 15, 24, Color::hex(0x6fe04a), palette::ink);
    return c;
}

Canvas spawnTip()
{
    Canvas c(84, 58);
    drawSpawnTip(c.cr(), 0, 0);
    return c;
}

}  // namespace

void addHudPictures(PictureSet& set)
{
    set.add("ui/game_menu_bg.png", topBar());
    set.add("ui/round_bar.png", roundBar());
    set.add("ui/gang.png", slash());
    set.add("ui/pause_btn.png", drawButton(hudButton(palette::blue, Glyph::Pause), false));
    // The pressed picture shows Play where the released one shows Pause, so this pair differs in
    // its symbol as well as its state.
    set.add("ui/pause_btn_press.png", drawButton(hudButton(palette::blue, Glyph::Play), true));
    set.add("ui/option_btn.png", drawButton(hudButton(palette::orange, Glyph::Menu), false));
    set.add("ui/option_btn_press.png", drawButton(hudButton(palette::orange, Glyph::Menu), true));
    set.add("ui/speedUp_btn.png", drawButton(hudButton(palette::green, Glyph::FastForward), false));
    // The pressed state is gold instead of green, so the two states differ in colour too.
    set.add("ui/speedUp_btn_press.png", drawButton(hudButton(palette::gold, Glyph::FastForward), true));
    set.add("ui/get_money_board.png", priceBoard(66, 26, 11));
    set.add("ui/gold_board.png", priceBoard(58, 22, 10));
    set.add("ui/life_board.png", lifeBoard());
    set.add("ui/life_bar.png", lifeBar());
    set.add("ui/level_up_tip.png", levelUpTip());
    set.add("ui/here.png", spawnTip());
}

}  // namespace art
