/*
 * Draws the boards, buttons and effects that appear over a running stage: the menu, the
 * confirmations, the win and lose panels, the final screen and the notices. The helpers paint the
 * fixed parts and leave room for what the game lays on top, so many positions here have to agree
 * with positions used by the game. addPanelPictures builds each picture and stores it under its
 * "ui/" name. Boards are painted first and ribbons, text and figures after them, since these
 * overlap the board.
 */
#include "uigame/GamePictures.h"

#include "common/Board.h"
#include "common/Button.h"
#include "common/Glyph.h"
#include "common/Shapes.h"
#include "common/Text.h"
#include "subjects/CarrotArt.h"

#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Text for the cream face of a board: the board's text colour with no outline. Callers may still
// change the returned copy, as noticeBoard() does to fade its hint.
TextStyle boardText(double size)
{
    TextStyle t;
    t.size = size;
    t.fill = palette::boardText;
    t.outlineWidth = 0;
    return t;
}

ButtonStyle wide(const std::string& label, Color face)
{
    return {.width = 240, .height = 50, .face = face, .label = label, .textSize = 23};
}

// A button for a row of several, less than half as wide as wide() and with smaller text to match.
// The glyph is optional and is left out by default.
ButtonStyle small(const std::string& label, Color face, Glyph glyph = Glyph::None)
{
    return {.width = 108, .height = 50, .face = face, .label = label, .textSize = 18, .glyph = glyph, .glyphSize = 20};
}

// A confirmation board: a title and a question; the OK and Cancel buttons lie on its lower
// part at 90 points left and right of the centre and 80 below it.
Canvas question(const std::string& title, const std::string& text)
{
    Canvas c(380, 240);
    drawBoard(c.cr(), {0, 12, 380, 228, palette::wood, palette::cream, 12, title, palette::red, 24});
    // The question is centred on y 100. Buttons 52 high, centred 80 below the board's middle at
    // 120, begin at y 174, so a single line stays well above them.
    drawTextFit(c.cr(), text, 190, 100, 320, boardText(22));
    return c;
}

// The title is empty, so the board's face is left to the buttons. Four wide() buttons of 240 by 50
// take 200 of the 260 height and leave 30 at each side.
Canvas menuBoard()
{
    Canvas c(300, 260);
    drawBoard(c.cr(), {0, 0, 300, 260, palette::wood, palette::cream, 12, "", palette::red, 24});
    return c;
}

// Draws three unearned stars as places for the earned ones. Their centres are 100 apart and the
// radius is 30, so 40 stays free between neighbours.
void starSlots(cairo_t* cr, double y)
{
    for (double x : {122.0, 222.0, 322.0}) drawStar(cr, x, y, 30, false);
}

Canvas winPanel()
{
    Canvas c(440, 300);
    cairo_t* cr = c.cr();
    drawBoard(cr, {0, 20, 440, 280, palette::wood, palette::cream, 14, "", palette::red, 30});
    // The ribbon is centred on y 34 and 56 high, so it covers 6 to 62 and crosses the board's top
    // edge at 20. It must be drawn after the board.
    drawRibbon(cr, 220, 34, 300, 56, palette::green, "Stage Clear!", 30);
    starSlots(cr, 151);
    return c;
}

Canvas losePanel()
{
    Canvas c(440, 300);
    cairo_t* cr = c.cr();
    drawBoard(cr, {0, 20, 440, 280, palette::wood, palette::cream, 14, "", palette::red, 30});
    drawRibbon(cr, 220, 34, 300, 56, Color::hex(0x7a6fa8), "Oh no!", 30);
    drawTextFit(cr, "The carrots were taken!", 220, 112, 360, boardText(22));
    // "Round" and a slot behind the game's numbers (current / total at 345..424 on screen).
    drawTextLeft(cr, "Round", 108, 171, boardText(20));
    // The slot runs from y 159 to 183, so its middle, 171, is the height at which the word "Round"
    // is drawn.
    pathRoundedRect(cr, 188, 159, 72, 24, 12);
    fillFlat(cr, Color::hex(0x1c3350, 0.85));
    // The two carrots stand at x 350 and 376 and lean opposite ways, by -25 and 25.
    for (int i = 0; i < 2; ++i) drawCarrot(cr, 350 + i * 26, 180, 34, -25 + i * 50);
    return c;
}

Canvas rays()
{
    Canvas c(160, 160);
    cairo_t* cr = c.cr();
    // With the origin in the middle of the canvas, the wedges and their gradient can all be
    // described around 0, 0.
    cairo_translate(cr, 80, 80);
    for (int i = 0; i < 16; ++i) {
        // Saving and restoring keeps the turns from adding up. Without it the third wedge would be
        // turned by three steps instead of two. Sixteen steps of kPi / 8 make one full circle.
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 8);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, -9, -80);
        cairo_line_to(cr, 9, -80);
        cairo_close_path(cr);
        // The colour fades to fully transparent at radius 80, where the canvas ends, so the rays
        // have no hard edge there.
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 4, 0, 0, 80);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.75);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_restore(cr);
    }
    glow(cr, 0, 0, 40, Color::hex(0xfff3b0, 0.8));
    return c;
}

Canvas gameComplete()
{
    Canvas c(520, 320);
    cairo_t* cr = c.cr();
    drawBoard(cr, {0, 24, 520, 296, palette::wood, palette::cream, 14, "", palette::red, 30});
    drawRibbon(cr, 260, 38, 380, 62, palette::gold.darker(0.1), "Congratulations!", 32);
    // A trophy with a carrot on it, between two heaps of carrots.
    pathRoundedPolygon(cr, {{222, 100}, {298, 100}, {290, 160}, {230, 160}}, 8);
    fillStyledInk(cr, palette::gold, 100, 160, Color::hex(0x8a4a10), 3);
    // A handle is one circle stroked twice, 7 wide in brown and 4 wide in gold, which leaves a
    // brown edge of 1.5 on both sides. The centres are 44 left and right of the cup's middle at
    // 260.
    for (int side : {-1, 1}) {
        cairo_arc(cr, 260 + side * 44, 120, 14, 0, 2 * kPi);
        strokeFlat(cr, Color::hex(0x8a4a10), 7);
        cairo_arc(cr, 260 + side * 44, 120, 14, 0, 2 * kPi);
        strokeFlat(cr, palette::gold, 4);
    }
    pathRoundedRect(cr, 248, 160, 24, 20, 3);
    fillStyledInk(cr, palette::gold.darker(0.1), 160, 180, Color::hex(0x8a4a10), 3);
    pathRoundedRect(cr, 226, 178, 68, 14, 4);
    fillStyledInk(cr, palette::wood, 178, 192, palette::wood.darker(0.5), 3);
    drawStar(cr, 260, 126, 16, true);
    // Each heap has carrots turned by -20, 0 and 20, the middle one 6 lower. The middle carrots
    // stand at x 112 and 408, both 148 away from the centre at 260.
    for (int i = 0; i < 3; ++i) {
        drawCarrot(cr, 90 + i * 22, 150 + (i % 2) * 6, 50, -20 + i * 20);
        drawCarrot(cr, 386 + i * 22, 150 + (i % 2) * 6, 50, -20 + i * 20);
    }
    drawTextFit(cr, "Every stage is cleared.", 260, 228, 460, boardText(24));
    drawTextFit(cr, "Your carrots are safe!", 260, 260, 460, boardText(20));
    return c;
}

// The new-turret and new-item boards: the icon sits 64 points above the centre, the name at
// the centre and the notice text below it, all drawn by the game.
Canvas noticeBoard(const std::string& title, Color ribbon)
{
    Canvas c(320, 330);
    cairo_t* cr = c.cr();
    drawBoard(cr, {0, 22, 320, 308, palette::wood, palette::cream, 13, "", ribbon, 26});
    drawRibbon(cr, 160, 36, 250, 54, ribbon, title, 26);
    // A soft halo where the icon appears.
    glow(cr, 160, 101, 46, palette::gold.withAlpha(0.55));
    TextStyle hint = boardText(13);
    hint.fill = palette::boardText.withAlpha(0.7);
    drawText(cr, "Tap to continue", 160, 292, hint);
    return c;
}

// The hint under the last stage's picture, as wide as its words in the language drawn.
Canvas continueHint()
{
    TextStyle style;
    style.size = 22;
    style.outlineWidth = 3;
    const char* text = "Tap to continue";
    // The width must be known before the real canvas can be made, so a throwaway canvas of 1 by 1
    // lends its context for measuring.
    const double width = textWidth(Canvas(1, 1).cr(), text, style);
    // The cast drops the fraction and 16 is added for the outline and a margin: a width of 150.7
    // gives a canvas of 166.
    Canvas c(static_cast<int>(width) + 16, 34);
    drawText(c.cr(), text, c.width() / 2.0, 17, style);
    return c;
}

}  // namespace

void addPanelPictures(PictureSet& set)
{
    set.add("ui/game_menu_board.png", menuBoard());
    set.add("ui/m_goon_btn.png", drawButton(wide("Continue", palette::green), false));
    set.add("ui/m_option_btn.png", drawButton(wide("Options", palette::blue), false));
    set.add("ui/m_reset_btn.png", drawButton(wide("Restart", palette::orange), false));
    set.add("ui/m_select_stage.png", drawButton(wide("Select Stage", Color::hex(0xb16be0)), false));
    set.add("ui/exit_board.png", question("Leave", "Back to stage selection?"));
    set.add("ui/reset_game_board.png", question("Restart", "Start this stage again?"));
    set.add("ui/win_bg.png", winPanel());
    set.add("ui/lose_bg.png", losePanel());
    set.add("ui/reset_btn.png", drawButton(small("Restart", palette::orange), false));
    set.add("ui/back_btn.png", drawButton(small("Menu", palette::blue), false));
    set.add("ui/next_btn.png", drawButton(small("Next", palette::green), false));
    set.add("ui/revive.png", drawButton(small("Revive", Color::hex(0xff5f8a)), false));
    // The pressed state has a paler face of its own in addition to the pressed flag.
    set.add("ui/revive_press.png", drawButton(small("Revive", Color::hex(0xffa0bd)), true));
    set.add("ui/light.png", rays());
    set.add("ui/tg.png", gameComplete());
    set.add("ui/continue_hint.png", continueHint());
    set.add("ui/new_turret_board.png", noticeBoard("New Turret!", palette::red));
    set.add("ui/new_gn_board.png", noticeBoard("New Item!", palette::blue));
    // The earned star that matches starSlots(). A radius of 26 around 28, 27 leaves a margin for
    // the outline.
    Canvas star(56, 54);
    drawStar(star.cr(), 28, 27, 26, true);
    set.add("ui/score_icon.png", std::move(star));
}

}  // namespace art
