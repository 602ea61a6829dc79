#pragma once
// Small vector symbols drawn on buttons and boards: white with an ink outline.
#include "common/Color.h"

#include <cairo.h>

namespace art {

enum class Glyph {
    None,
    Pause,
    Play,
    FastForward,
    Menu,
    Gear,
    Info,
    Question,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    Home,
    Lock,
    Coin,
    Star
};

// Draws the glyph centred on (cx, cy) inside a square of side `size`.
void drawGlyph(cairo_t* cr, Glyph glyph, double cx, double cy, double size, const Color& fill = palette::white,
               const Color& outline = palette::ink);

// A gold coin with a rim, for prices and gold counters.
void drawCoin(cairo_t* cr, double cx, double cy, double r);
// A five-pointed star in gold (filled) or as an empty slot.
void drawStar(cairo_t* cr, double cx, double cy, double r, bool filled);
// A shovel with a wooden handle, blade down-left; the picture of the shovel item.
void drawShovel(cairo_t* cr, double cx, double cy, double size);

}  // namespace art
