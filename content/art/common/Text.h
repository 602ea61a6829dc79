#pragma once
// Text in the house style: a bold sans-serif (Liberation Sans through fontconfig) with a rounded
// outline drawn under the fill, so words stay readable on any background.
#include "common/Color.h"

#include <cairo.h>

#include <string>

namespace art {

struct TextStyle {
    double size = 20;
    Color fill = palette::white;
    Color outline = palette::ink;
    double outlineWidth = 4;  // 0 draws no outline
    bool bold = true;
};

// Width of `text` in pixels at the style's size.
double textWidth(cairo_t* cr, const std::string& text, const TextStyle& style);

// Draws one line centred on (cx, cy): horizontally on its advance, vertically on the height of
// its capital letters. Lines separated by '\n' are stacked around cy at 1.2 × size.
void drawText(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& style);

// As drawText, first shrinking the size until every line fits into `maxWidth`.
void drawTextFit(cairo_t* cr, const std::string& text, double cx, double cy, double maxWidth, TextStyle style);

// Left-aligned text starting at x, its first line's capitals centred on cy.
void drawTextLeft(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style);

}  // namespace art
