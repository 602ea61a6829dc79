/*
 * Draws the help page's pictures with cairo. Each small builder makes its own canvas, paints it
 * from back to front and returns it, so the builders share no state and may run in any order.
 * addHelpPictures calls them and files each result in the set under a path below "ui/". The tabs
 * come in two states built from one table, and the two cards differ only in the sky colour passed
 * in.
 */
#include "uifront/FrontPictures.h"

#include "common/Board.h"
#include "common/Button.h"
#include "common/Glyph.h"
#include "common/Shapes.h"
#include "common/Text.h"

namespace art {

namespace {

Canvas titleBar()
{
    Canvas c(800, 84);
    cairo_t* cr = c.cr();
    drawWoodBar(cr, 800, 78, 6, {16.0, 34.0, 52.0, 66.0});
    drawSlot(cr, 690, 20, 96, 40, 0.3);
    drawGlyph(cr, Glyph::Question, 714, 40, 24);
    TextStyle t;
    t.size = 20;
    drawText(cr, "Help", 752, 40, t);
    return c;
}

Canvas tab(const std::string& label, Color face, bool selected)
{
    // The selected tab gets the face 0.2 lighter and the others 0.15 darker, and the same flag
    // goes on to drawButton as its pressed state.
    const ButtonStyle b{.width = 160,
                        .height = 54,
                        .face = selected ? face.lighter(0.2) : face.darker(0.15),
                        .label = label,
                        .textSize = 22,
                        .radius = 14};
    return drawButton(b, selected);
}

// A card of the help strips: a small stage at the top where the game stands a live figure
// (its feet about 130 points from the top), then room for the texts below.
Canvas card(const Color& header)
{
    Canvas c(230, 320);
    cairo_t* cr = c.cr();
    drawBoard(cr, {0, 0, 230, 320, palette::wood, palette::cream, 11, "", palette::red, 20});
    pathRoundedRect(cr, 18, 18, 194, 134, 10);
    // The gradient is in canvas coordinates, so 18 to 152 must follow the stage rectangle: top 18
    // plus height 134.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 18, 0, 152);
    cairo_pattern_add_color_stop_rgb(sky, 0, header.r, header.g, header.b);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.98, 1.0);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // The grass has square lower corners, so it is clipped to the rounded stage. Without the
    // restore, the clip would also cut off the outer half of the frame stroke below.
    cairo_save(cr);
    pathRoundedRect(cr, 18, 18, 194, 134, 10);
    cairo_clip(cr);
    cairo_move_to(cr, 18, 128);
    cairo_curve_to(cr, 80, 120, 150, 122, 212, 128);
    cairo_line_to(cr, 212, 152);
    cairo_line_to(cr, 18, 152);
    cairo_close_path(cr);
    fillStyledInk(cr, palette::grass, 120, 152, palette::grass.darker(0.4), 2);
    cairo_restore(cr);
    pathRoundedRect(cr, 18, 18, 194, 134, 10);
    strokeFlat(cr, palette::wood.darker(0.35), 2.5);
    // Ruled lines where the texts go.
    for (double y = 176; y < 296; y += 26) {
        // Lines fall at y = 176, 202, 228, 254 and 280; the next, 306, is past the limit. They
        // gather in one path for a single stroke.
        cairo_move_to(cr, 28, y);
        cairo_line_to(cr, 202, y);
    }
    strokeFlat(cr, palette::wood.withAlpha(0.18), 1.2);
    return c;
}

Canvas lockPlate()
{
    Canvas c(96, 104);
    cairo_t* cr = c.cr();
    pathRoundedRect(cr, 4, 4, 88, 96, 18);
    setColor(cr, Color::hex(0x2b2430, 0.7));
    cairo_fill(cr);
    drawGlyph(cr, Glyph::Lock, 48, 46, 56);
    TextStyle t;
    t.size = 13;
    drawText(cr, "Soon", 48, 86, t);
    return c;
}

}  // namespace

void addHelpPictures(PictureSet& set)
{
    set.add("ui/help_title_bar.png", titleBar());
    const struct {
        const char* file;
        const char* label;
        Color face;
    } tabs[] = {{"ui/tuzi_btn", "Enemies", palette::red},
                {"ui/turret_btn", "Turrets", palette::blue},
                {"ui/teshu_btn", "Items", palette::green}};
    for (const auto& t : tabs) {
        // The table holds names without extension: "ui/tuzi_btn" gives "ui/tuzi_btn.png" and
        // "ui/tuzi_btn_press.png".
        set.add(std::string(t.file) + ".png", tab(t.label, t.face, false));
        set.add(std::string(t.file) + "_press.png", tab(t.label, t.face, true));
    }
    set.add("ui/help_info_board.png", card(Color::hex(0xffc9a8)));
    set.add("ui/help_info_turret_board.png", card(Color::hex(0x9fd6ff)));
    set.add("ui/help_lock.png", lockPlate());
}

}  // namespace art
