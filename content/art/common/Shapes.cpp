/*
 * Builds cairo paths and paints them, mostly with gradients. A caller lays down a path, then calls
 * one fill, which sets a source, fills, may stroke and leaves the path empty. The gradient fills
 * end in fillThenOutline, which takes over their pattern, while gloss, groundShadow and glow add
 * their own ellipse or circle to the current path, so a path still pending would be painted with
 * it. Colours and line widths set here stay in the context afterwards, except in groundShadow,
 * which restores it.
 */
#include "common/Shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Fills the path with `gradient` (and frees it), then outlines it unless `outline` is 0.
void fillThenOutline(cairo_t* cr, cairo_pattern_t* gradient, const Color& ink, double outline)
{
    cairo_set_source(cr, gradient);
    if (outline > 0) {
        // Keeping the path lets the stroke reuse it; a plain fill would clear it and leave nothing
        // to outline. The stroke is centred on the edge, so half its width covers the fill.
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    // The context holds its own reference to its source, so this gives up only the creator's.
    cairo_pattern_destroy(gradient);
}

}  // namespace

void setColor(cairo_t* cr, const Color& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // Capping at half the shorter side keeps the corners from overlapping: w = 40, h = 10 and
    // radius 8 give r = 5, which makes both ends semicircles.
    const double r = std::min({radius, w / 2, h / 2});
    // Without a new sub-path, the first arc would be joined by a line to the end of an earlier
    // shape. Between the arcs that same joining line is wanted: it draws the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    // Scaling by zero would make the matrix singular and put the context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // The path survives the restore, already transformed, while the matrix returns to normal; a
    // later stroke is therefore equally wide all round.
    cairo_restore(cr);
}

void pathCircle(cairo_t* cr, double cx, double cy, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angleDeg)
{
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the tip spacing: with 5 points from -90, the first
        // tip is at -90, the first notch at -54 and the next tip at -18.
        const double a = (angleDeg + i * 180.0 / points) * kPi / 180.0;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void pathPolygon(cairo_t* cr, std::initializer_list<Point> points)
{
    cairo_new_sub_path(cr);
    for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
}

void pathRoundedPolygon(cairo_t* cr, std::initializer_list<Point> points, double radius)
{
    const std::vector<Point> p(points);
    const std::size_t n = p.size();
    // Fewer than three points enclose no area, so nothing is added to the path.
    if (n < 3) return;
    cairo_new_sub_path(cr);
    for (std::size_t i = 0; i < n; ++i) {
        const Point& a = p[(i + n - 1) % n];
        const Point& b = p[i];
        const Point& c = p[(i + 1) % n];
        // Both lengths are divisors below, so neighbouring points, the last and first included,
        // must differ.
        const double la = std::hypot(a.x - b.x, a.y - b.y);
        const double lc = std::hypot(c.x - b.x, c.y - b.y);
        // Two corners share each edge, so neither may take more than half of it: edges of 10 and
        // 30 with radius 8 give r = 5.
        const double r = std::min({radius, la / 2, lc / 2});
        const Point p1{b.x + (a.x - b.x) / la * r, b.y + (a.y - b.y) / la * r};
        const Point p2{b.x + (c.x - b.x) / lc * r, b.y + (c.y - b.y) / lc * r};
        cairo_line_to(cr, p1.x, p1.y);
        // With both control points on the corner, the curve leaves p1 and reaches p2 along the
        // edges, so it meets the straight sides without a kink.
        cairo_curve_to(cr, b.x, b.y, b.x, b.y, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

Color inkFor(const Color& base)
{
    // A component of 1 drops to 0.38, then moves 45% of the way to the ink's; for red, 0.227, that
    // gives about 0.31. The mix also pulls alpha towards the opaque ink, hence the final
    // withAlpha.
    return base.darker(0.62).mix(palette::ink, 0.45).withAlpha(base.a);
}

void fillStyledInk(cairo_t* cr, const Color& base, double top, double bottom, const Color& ink, double outline)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    const Color hi = base.lighter(0.32);
    const Color lo = base.darker(0.16);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, hi.r, hi.g, hi.b, hi.a);
    // The pure base colour sits just below the middle: from top 0 to bottom 100 it is at y = 55.
    // Outside that range the end colours simply continue.
    cairo_pattern_add_color_stop_rgba(gradient, 0.55, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, lo.r, lo.g, lo.b, lo.a);
    fillThenOutline(cr, gradient, ink, outline);
}

void fillShaded(cairo_t* cr, const Color& base, double top, double bottom, const Color& ink, double outline)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    const Color hi = base.lighter(0.35);
    // These stops carry no alpha, so the fill is opaque even for a translucent base.
    cairo_pattern_add_color_stop_rgb(gradient, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, base.r, base.g, base.b);
    fillThenOutline(cr, gradient, ink, outline);
}

void fillStyled(cairo_t* cr, const Color& base, double top, double bottom, double outline)
{
    fillStyledInk(cr, base, top, bottom, inkFor(base), outline);
}

void fillStyledMerged(cairo_t* cr, const Color& base, double top, double bottom, double outline, const Color* ink)
{
    // Stroke at twice the width first; the fill then covers the inner half of every seam.
    setColor(cr, ink ? *ink : inkFor(base));
    // An outline of 3 is stroked 6 wide, leaving 3 visible outside the shape. Hiding the inner
    // half takes an opaque base.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    // Outline 0 prevents a second stroke, so the ink passed here goes unused.
    fillStyledInk(cr, base, top, bottom, palette::ink, 0);
}

void fillBall(cairo_t* cr, const Color& base, double cx, double cy, double r, double outline)
{
    // The light sits up and to the left: for r = 100 it is 35 left of and 40 above the centre. The
    // outer circle has radius 105, so the darkest stop falls just past the rim.
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    const Color hi = base.lighter(0.45);
    const Color lo = base.darker(0.22);
    cairo_pattern_add_color_stop_rgba(gradient, 0.0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.6, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(gradient, 1.0, lo.r, lo.g, lo.b, lo.a);
    fillThenOutline(cr, gradient, inkFor(base), outline);
}

void fillFlat(cairo_t* cr, const Color& c)
{
    setColor(cr, c);
    cairo_fill(cr);
}

void strokeFlat(cairo_t* cr, const Color& c, double width)
{
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 1, 1, 1, alpha * 0.1);
    pathEllipse(cr, cx, cy, rx, ry);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // In this scaled space the round gradient and unit circle both become the same ellipse.
    // Neither radius may be zero, as the matrix could not be inverted.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 0.1, 0.06, 0.03, alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 0.7, 0.1, 0.06, 0.03, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.1, 0.06, 0.03, 0);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Color& c)
{
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(gradient, 0, c.r, c.g, c.b, c.a);
    // A straight fade would still have 0.55 of the alpha here; 0.45 makes the glow fall off faster
    // near its centre.
    cairo_pattern_add_color_stop_rgba(gradient, 0.45, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(gradient, 1, c.r, c.g, c.b, 0);
    pathCircle(cr, cx, cy, r);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

}  // namespace art
