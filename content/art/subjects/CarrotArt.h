#pragma once
// The carrots the player defends: a bright orange root with a green leafy top.
#include <cairo.h>

namespace art {

// A carrot standing upright (root down), its whole height `height` centred on (cx, cy), leaning
// by `tiltDeg` (clockwise positive).
void drawCarrot(cairo_t* cr, double cx, double cy, double height, double tiltDeg = 0);

}  // namespace art
