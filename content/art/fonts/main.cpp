// Writes the digit sheets "ui/font1..3" with their atlases: frames "<sheet>_<digit>.png", each
// as wide as the advance its numbers use (font1 and font3: 10 pixels, font2: 20 pixels).
#include "common/AtlasBuilder.h"
#include "common/GeneratorMain.h"
#include "common/Text.h"

#include <cairo.h>

#include <algorithm>

using namespace art;

namespace {

// Glyphs are squeezed to no less than this share of their width.
constexpr double kMostSqueeze = 0.7;

struct DigitSheet {
    int sheet;
    int width, height;
    TextStyle style;
    Color gradientTop;  // the fill runs from this at the top to style.fill at the bottom
};

Canvas digit(const DigitSheet& s, int value)
{
    Canvas c(s.width, s.height);
    cairo_t* cr = c.cr();
    const std::string text = std::to_string(value);
    TextStyle style = s.style;
    // The widest digit with its outline must fit the frame's width. Narrow frames squeeze the
    // glyphs sideways (down to a limit) rather than shrink them: a digit shrunk to fit ten pixels
    // is only eight pixels tall.
    const double room = s.width - 2 * style.outlineWidth;
    double squeeze = std::max(kMostSqueeze, std::min(1.0, room / textWidth(cr, "0", style)));
    while (textWidth(cr, "0", style) * squeeze > room && style.size > 6) style.size -= 0.5;
    const double w = textWidth(cr, text, style) * squeeze;
    // Outline first, then the gradient fill through the glyph outlines.
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, style.size);
    cairo_text_extents_t capitals;
    cairo_text_extents(cr, "0", &capitals);
    const double x = (s.width - w) / 2, baseline = s.height / 2.0 - capitals.y_bearing / 2.0;
    // The path is laid squeezed; the outline is stroked unsqueezed, as wide on every side.
    cairo_save(cr);
    cairo_translate(cr, x, baseline);
    cairo_scale(cr, squeeze, 1);
    cairo_move_to(cr, 0, 0);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
    cairo_set_source_rgba(cr, style.outline.r, style.outline.g, style.outline.b, style.outline.a);
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline + capitals.y_bearing, 0, baseline);
    cairo_pattern_add_color_stop_rgb(g, 0, s.gradientTop.r, s.gradientTop.g, s.gradientTop.b);
    cairo_pattern_add_color_stop_rgb(g, 1, style.fill.r, style.fill.g, style.fill.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

}  // namespace

int main(int argc, char** argv)
{
    return runGenerator(argc, argv, "fonts", [](const Output& out) {
        const DigitSheet sheets[] = {
            // Prices on the tool menu's boards and the gold pop-ups: white on dark.
            {1, 10, 15, {14, palette::white, palette::ink, 1.6, true}, palette::white},
            // The HUD's gold and shovels: big gold digits.
            {2, 20, 28, {26, Color::hex(0xffb424), palette::ink, 2.6, true}, Color::hex(0xfff1a0)},
            // The round counters: white with a blue tint.
            {3, 10, 20, {18, Color::hex(0xd8eeff), Color::hex(0x1c3350), 1.6, true}, palette::white},
        };
        for (const DigitSheet& s : sheets) {
            AtlasBuilder atlas;
            for (int d = 0; d <= 9; ++d)
                atlas.add(std::to_string(s.sheet) + "_" + std::to_string(d) + ".png", digit(s, d));
            atlas.write(out, "ui/font" + std::to_string(s.sheet));
        }
    });
}
