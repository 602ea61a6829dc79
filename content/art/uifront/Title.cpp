/*
 * Draws the title screen's pictures with cairo and registers them in a PictureSet under "ui/"
 * names. The helpers build either a finished canvas or a button style that drawButton turns into
 * one, and addTitlePictures calls them and picks the names. Coordinates run from the top left with
 * y growing downwards. Later drawing covers earlier drawing, so the order of calls inside a helper
 * decides what is in front.
 */
#include "uifront/FrontPictures.h"

#include "common/Board.h"
#include "common/Button.h"
#include "common/Shapes.h"
#include "common/Text.h"
#include "subjects/CarrotArt.h"

namespace art {

namespace {

Canvas logo()
{
    Canvas c(430, 180);
    cairo_t* cr = c.cr();
    // A stone rampart behind the name: the glacis the carrots shelter behind.
    pathRoundedPolygon(cr, {{28, 118}, {48, 62}, {382, 62}, {402, 118}}, 6);
    fillStyled(cr, Color::hex(0xb9b1a4), 62, 118, 3);
    // The seven blocks start 46 apart and are 30 wide, so the last one covers x 332 to 362 and
    // stays within the wall's top edge, 48 to 382.
    for (int i = 0; i < 7; ++i) {
        pathRoundedRect(cr, 56 + i * 46, 42, 30, 26, 4);
        fillStyled(cr, Color::hex(0xc9c1b4), 42, 68, 3);
    }
    // The row at 98 starts at x 64 instead of 44, half of the 40 step, so its joints fall between
    // those of the row above.
    for (double y : {80.0, 98.0})
        for (double x = 44 + (y == 98 ? 20 : 0); x < 390; x += 40) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 24, y);
        }
    strokeFlat(cr, Color::hex(0x8f877a, 0.6), 2);
    // The name.
    const std::string name = "Glacis";
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 104);
    cairo_text_extents_t e;
    cairo_text_extents(cr, name.c_str(), &e);
    const double x = (430 - e.x_advance) / 2, y = 118;
    // A stroke is centred on the letter's outline: 18 wide reaches 9 outwards and the white 8
    // reaches 4, which leaves 5 of ink visible around the white. The shadow has to come first, and
    // the gradient fill below then covers the inner halves of the strokes.
    for (const auto& [dy, color, width] : {std::tuple{5.0, Color::hex(0x000000, 0.3), 18.0},
                                           std::tuple{0.0, palette::ink, 18.0}, std::tuple{0.0, palette::white, 8.0}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y + dy);
        cairo_text_path(cr, name.c_str());
        setColor(cr, color);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, name.c_str());
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - 75, 0, y);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.45, 0.12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so the one from the create call is
    // released here.
    cairo_pattern_destroy(g);
    drawCarrot(cr, 392, 70, 70, 28);
    drawRibbon(cr, 215, 150, 250, 44, palette::green, "Save the Carrots!", 22);
    return c;
}

ButtonStyle roundButton(Color face, Glyph glyph)
{
    return {.width = 72, .height = 72, .face = face, .glyph = glyph, .glyphSize = 26, .round = true};
}

// A round title button: the symbol in the upper part and its word below it.
Canvas labelledRound(Color face, Glyph glyph, const std::string& label, bool pressed)
{
    // The style carries no glyph because the symbol is drawn below, higher up, to leave room for
    // the word.
    ButtonStyle b = roundButton(face, Glyph::None);
    Canvas c = drawButton(b, pressed);
    cairo_t* cr = c.cr();
    // Symbol and word move down together when pressed: their centres go from 26 and 48 to 30 and
    // 52.
    const double drop = pressed ? 4 : 0;
    drawGlyph(cr, glyph, 36, 26 + drop, 26, palette::white, inkFor(face));
    TextStyle t;
    t.size = 12;
    t.outline = inkFor(face);
    t.outlineWidth = 2.4;
    drawText(cr, label, 36, 48 + drop, t);
    return c;
}

Canvas aboutBoard()
{
    Canvas c(420, 300);
    drawBoard(c.cr(), {0, 14, 420, 286, palette::wood, palette::cream, 13, "About", palette::blue, 24});
    return c;
}

Canvas exitBoard()
{
    Canvas c(380, 240);
    cairo_t* cr = c.cr();
    drawBoard(cr, {0, 12, 380, 228, palette::wood, palette::cream, 12, "Quit", palette::red, 24});
    TextStyle t;
    t.size = 22;
    t.fill = palette::boardText;
    t.outlineWidth = 0;
    drawTextFit(cr, "Leave the game?", 190, 100, 320, t);
    return c;
}

ButtonStyle dialogButton(const std::string& label, Color face)
{
    return {.width = 124, .height = 52, .face = face, .label = label, .textSize = 22};
}

}  // namespace

void addTitlePictures(PictureSet& set)
{
    set.add("ui/logo.png", logo());
    const ButtonStyle start{.width = 230,
                            .height = 96,
                            .face = palette::green,
                            .label = "Start",
                            .textSize = 40,
                            .glyph = Glyph::Play,
                            .glyphSize = 38};
    set.add("ui/start_game_btn.png", drawButton(start, false));
    set.add("ui/start_game_btn_press.png", drawButton(start, true));
    // Both states come from the same call, so a pair differs just in the pressed flag and the
    // suffix, as in "ui/help_game_btn.png" and "ui/help_game_btn_press.png".
    for (bool pressed : {false, true}) {
        const std::string suffix = pressed ? "_press.png" : ".png";
        set.add("ui/about_game_btn" + suffix, labelledRound(palette::blue, Glyph::Info, "About", pressed));
        set.add("ui/option_game_btn" + suffix, labelledRound(palette::orange, Glyph::Gear, "Options", pressed));
        set.add("ui/help_game_btn" + suffix, labelledRound(Color::hex(0xb16be0), Glyph::Question, "Help", pressed));
    }
    set.add("ui/about_board.png", aboutBoard());
    set.add("ui/exit_game_board.png", exitBoard());
    set.add("ui/ok.png", drawButton(dialogButton("OK", palette::green), false));
    set.add("ui/cancel.png", drawButton(dialogButton("Cancel", palette::red), false));
}

}  // namespace art
