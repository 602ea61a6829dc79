#pragma once
// Pressable buttons: a face over a darker lip, so the normal picture stands up and the pressed
// picture (same size) sits lower and darker. Labels are English words in the house text style.
#include "common/Canvas.h"
#include "common/Color.h"
#include "common/Glyph.h"

#include <string>

namespace art {

struct ButtonStyle {
    int width = 120;
    int height = 50;
    Color face = palette::orange;
    std::string label;
    double textSize = 22;
    Glyph glyph = Glyph::None;
    double glyphSize = 0;  // 0: fitted to the height
    bool round = false;    // a circle (width = height) instead of a rounded box
    double radius = 0;     // corner radius; 0: half the face height (a pill)
};

Canvas drawButton(const ButtonStyle& style, bool pressed);

// Draws the button into an existing context with its top-left at (x, y).
void drawButtonAt(cairo_t* cr, const ButtonStyle& style, bool pressed, double x, double y);

}  // namespace art
