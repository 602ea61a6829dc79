/*
 * Measures and draws text as cairo outlines. The public functions look the whole text up in
 * Translation, split the result at newlines and choose a font for each line separately.
 * drawTextFit settles the size and passes on to drawText, which measures each line to centre it;
 * all drawing ends in drawLine, which discards any path still pending.
 */
#include "common/Text.h"

#include "common/Shapes.h"
#include "common/Translation.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace art {

namespace {

void selectFont(cairo_t* cr, const TextStyle& style, const std::string& text)
{
    cairo_select_font_face(cr, Translation::instance().family(text).c_str(), CAIRO_FONT_SLANT_NORMAL,
                           style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, style.size);
}

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    // An empty text yields no lines above; adding one keeps the result non-empty, which drawText
    // needs for its unsigned size() - 1.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

// Draws one line with its left end at x and its capitals centred on cy.
void drawLine(cairo_t* cr, const std::string& line, double x, double cy, const TextStyle& style)
{
    selectFont(cr, style, line);
    cairo_text_extents_t capitals;
    cairo_text_extents(cr, "H", &capitals);
    // y_bearing is negative, from the baseline up to the top of the H: with -14 and cy = 50 the
    // baseline lands at 57.
    const double baseline = cy - capitals.y_bearing / 2.0;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, line.c_str());
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // The fill covers the inner half of the stroke, so doubling leaves outlineWidth visible
        // outside the letters.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

double textWidth(cairo_t* cr, const std::string& english, const TextStyle& style)
{
    const std::string text = Translation::instance().text(english);
    cairo_save(cr);
    double widest = 0;
    for (const std::string& line : splitLines(text)) {
        selectFont(cr, style, line);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, line.c_str(), &extents);
        widest = std::max(widest, extents.x_advance);
    }
    cairo_restore(cr);
    return widest;
}

void drawText(cairo_t* cr, const std::string& english, double cx, double cy, const TextStyle& style)
{
    const std::vector<std::string> lines = splitLines(Translation::instance().text(english));
    const double step = style.size * 1.2;
    // Three lines at size 20 are 24 apart, so the first is centred at cy - 24 and the second on
    // cy.
    double y = cy - step * (lines.size() - 1) / 2.0;
    for (const std::string& line : lines) {
        const double w = textWidth(cr, line, style);
        drawLine(cr, line, cx - w / 2.0, y, style);
        y += step;
    }
}

void drawTextFit(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, TextStyle style)
{
    // Shrinking ends at size 6, so a very long text can still be wider than maxWidth.
    while (style.size > 6 && textWidth(cr, text, style) + style.outlineWidth * 2 > maxWidth) {
        style.size -= 0.5;
        // The outline thins with the letters, to at most 3 at size 15, so it does not swamp them.
        style.outlineWidth = std::min(style.outlineWidth, style.size / 5.0);
    }
    drawText(cr, text, cx, cy, style);
}

void drawTextLeft(cairo_t* cr, const std::string& english, double x, double cy, const TextStyle& style)
{
    double y = cy;
    for (const std::string& line : splitLines(Translation::instance().text(english))) {
        drawLine(cr, line, x, y, style);
        y += style.size * 1.2;
    }
}

}  // namespace art
