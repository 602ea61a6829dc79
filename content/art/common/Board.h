#pragma once
// Boards and panels: a wooden frame around a cream interior, optionally with a title ribbon
// across the top edge. Everything the game writes on boards is dark red-brown on the cream.
#include "common/Color.h"

#include <cairo.h>

#include <initializer_list>
#include <string>

namespace art {

struct BoardStyle {
    double x = 0, y = 0, width = 300, height = 200;
    Color frame = palette::wood;
    Color interior = palette::cream;
    double frameWidth = 12;
    std::string title;  // drawn on a ribbon centred on the top edge
    Color ribbon = palette::red;
    double titleSize = 26;
};

void drawBoard(cairo_t* cr, const BoardStyle& style);

// A ribbon banner with a label, centred on (cx, cy).
void drawRibbon(cairo_t* cr, double cx, double cy, double width, double height, const Color& color,
                const std::string& label, double textSize);

// The gold speech bubble that says "Here!" at the spawn tile, its tail pointing left toward the
// tile; 84 x 58 from its top-left corner.
void drawSpawnTip(cairo_t* cr, double left, double top);

// A rounded translucent dark panel (the HUD counters sit on these).
void drawSlot(cairo_t* cr, double x, double y, double w, double h, double alpha = 0.35);

// A full-width wooden bar along the top of a picture: planks of `height` with grain lines at the
// given rows, a dark bottom edge and a soft shadow of `shadow` pixels below it.
void drawWoodBar(cairo_t* cr, double width, double height, double shadow, std::initializer_list<double> grainRows);

}  // namespace art
