/*
 * Paints the options page and its loose pieces, and files them in a PictureSet under their picture
 * names. The page holds only what stays still: the board, labels, icons and empty tracks. The
 * filled bar, the knob and the two buttons are separate pictures, so their sizes have to agree
 * with the layout constants that place the tracks.
 */
#include "uifront/FrontPictures.h"

#include "common/Board.h"
#include "common/Button.h"
#include "common/Shapes.h"
#include "common/Text.h"

#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Options page, 440 × 330, centred on the screen: the game lays the music bar at 117 and the
// sound bar at 197 points below the top, both from x = 146 for 220 points, and its OK button
// around y = 246.
constexpr double kBarX = 146, kBarWidth = 220, kMusicY = 117, kSoundY = 197;

void speaker(cairo_t* cr, double cx, double cy)
{
    pathRoundedPolygon(cr,
                       {{cx - 10, cy - 5},
                        {cx - 4, cy - 5},
                        {cx + 4, cy - 12},
                        {cx + 4, cy + 12},
                        {cx - 4, cy + 5},
                        {cx - 10, cy + 5}},
                       2);
    fillStyled(cr, palette::orange, cy - 12, cy + 12, 2.2);
    // Each arc spans 45 degrees either side of straight right and is stroked alone, since
    // cairo_arc would draw a line to it from an earlier arc in the same path.
    for (double r : {9.0, 15.0}) {
        cairo_arc(cr, cx + 4, cy, r, -kPi / 4, kPi / 4);
        strokeFlat(cr, palette::orange.darker(0.2), 2.6);
    }
}

void note(cairo_t* cr, double cx, double cy)
{
    pathEllipse(cr, cx - 6, cy + 9, 6, 4.5);
    pathEllipse(cr, cx + 9, cy + 6, 6, 4.5);
    fillStyled(cr, palette::blue, cy, cy + 14, 2.2);
    // One open line makes the left stem, the slanted beam and the right stem.
    cairo_move_to(cr, cx - 1, cy + 9);
    cairo_line_to(cr, cx - 1, cy - 10);
    cairo_line_to(cr, cx + 14, cy - 13);
    cairo_line_to(cr, cx + 14, cy + 6);
    strokeFlat(cr, palette::blue.darker(0.3), 3);
}

Canvas page()
{
    Canvas c(440, 330);
    cairo_t* cr = c.cr();
    drawBoard(cr, {0, 14, 440, 316, palette::wood, palette::cream, 13, "Options", palette::orange, 26});
    TextStyle label;
    label.size = 20;
    label.fill = palette::boardText;
    label.outlineWidth = 0;
    for (const auto& [y, text] : {std::pair{kMusicY, "Music"}, std::pair{kSoundY, "Sound"}}) {
        drawTextLeft(cr, text, 62, y - 24, label);
        // The empty track the game's filled bar lies on.
        pathRoundedRect(cr, kBarX - 3, y - 11, kBarWidth + 6, 22, 11);
        setColor(cr, Color::hex(0x5a3a22, 0.55));
        cairo_fill_preserve(cr);
        strokeFlat(cr, palette::wood.darker(0.4), 1.6);
    }
    note(cr, 38, kMusicY - 4);
    speaker(cr, 40, kSoundY);
    return c;
}

// Drawn at full length; the 220 must stay equal to kBarWidth.
Canvas bar()
{
    Canvas c(220, 18);
    // Inset by one pixel so the outline, half of which falls outside the path, is not cut off.
    pathRoundedRect(c.cr(), 1, 1, 218, 16, 8);
    fillStyledInk(c.cr(), palette::orange, 1, 17, palette::orange.darker(0.5), 1.6);
    gloss(c.cr(), 110, 5, 100, 3, 0.5);
    return c;
}

Canvas knob()
{
    Canvas c(38, 38);
    // The shadow is the same circle two pixels lower, drawn first so only its lower rim shows.
    pathCircle(c.cr(), 19, 20, 16);
    fillFlat(c.cr(), Color::hex(0x000000, 0.25));
    pathCircle(c.cr(), 19, 18, 16);
    fillBall(c.cr(), Color::hex(0xfff4d0), 19, 18, 16, 2.6);
    pathCircle(c.cr(), 19, 18, 6);
    fillBall(c.cr(), palette::orange, 19, 18, 6, 1.6);
    return c;
}

}  // namespace

void addOptionPictures(PictureSet& set)
{
    set.add("ui/o_bg.png", page());
    set.add("ui/option_sound_bar.png", bar());
    set.add("ui/option_sound_btn.png", knob());
    const ButtonStyle ok{.width = 124, .height = 52, .face = palette::green, .label = "OK", .textSize = 22};
    set.add("ui/o_ok.png", drawButton(ok, false));
    const ButtonStyle language{.width = 124, .height = 52, .face = palette::blue, .label = "English", .textSize = 20};
    set.add("ui/o_language.png", drawButton(language, false));
}

}  // namespace art
