#include "subjects/CarrotArt.h"

#include "common/Shapes.h"

namespace art {

void drawCarrot(cairo_t* cr, double cx, double cy, double height, double tiltDeg)
{
    const double u = height / 60.0;  // drawn on a 60-unit tall grid
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tiltDeg * 3.14159265358979323846 / 180);
    cairo_scale(cr, u, u);
    const double ink = 2.4 / u;
    // Leaves: three rounded blades fanning out of the top.
    const Color leaf = Color::hex(0x4cbf3f);
    const struct {
        double bx, tx, ty, w;
    } blades[] = {{-2, -14, -30, 6}, {2, 13, -29, 6}, {0, 1, -31, 7}};
    for (const auto& b : blades) {
        cairo_move_to(cr, b.bx - 3, -11);
        cairo_curve_to(cr, b.tx - b.w, -18, b.tx - b.w * 0.4, b.ty, b.tx, b.ty);
        cairo_curve_to(cr, b.tx + b.w * 0.6, b.ty + 2, b.tx + b.w * 0.5, -18, b.bx + 3, -11);
        cairo_close_path(cr);
        fillStyledInk(cr, b.tx == 1 ? leaf.lighter(0.1) : leaf, -31, -11, inkFor(leaf), ink);
    }
    // Root: a rounded cone tapering to the bottom.
    const Color root = Color::hex(0xff8a1e);
    cairo_move_to(cr, -11, -12);
    cairo_curve_to(cr, -14, -4, -8, 16, -1, 29);
    cairo_curve_to(cr, 0, 30.5, 1, 30.5, 2, 29);
    cairo_curve_to(cr, 8, 16, 14, -4, 11, -12);
    cairo_curve_to(cr, 6, -16, -6, -16, -11, -12);
    cairo_close_path(cr);
    fillStyledInk(cr, root, -14, 30, inkFor(root), ink);
    // Ridges across the root and a highlight down its left side.
    for (const auto& r : {Point{-9, -2}, Point{4, 6}, Point{-5, 13}, Point{3, 20}}) {
        cairo_move_to(cr, r.x, r.y);
        cairo_curve_to(cr, r.x + 2, r.y + 1.2, r.x + 4, r.y + 1.2, r.x + 6, r.y);
    }
    strokeFlat(cr, Color::hex(0xc45a0c, 0.85), 1.6 / u);
    cairo_move_to(cr, -7, -9);
    cairo_curve_to(cr, -8, 0, -5, 10, -2, 18);
    strokeFlat(cr, Color::hex(0xffffff, 0.45), 2.6 / u);
    cairo_restore(cr);
}

}  // namespace art
