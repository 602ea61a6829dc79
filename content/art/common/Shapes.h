#pragma once
// Path builders and the house style's fills. Path builders only add to the current path; the
// fills consume it. Coordinates are cairo's: origin top-left, y down.
#include "common/Color.h"

#include <cairo.h>

#include <initializer_list>

namespace art {

struct Point {
    double x = 0, y = 0;
};

void setColor(cairo_t* cr, const Color& c);

void pathRoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void pathEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void pathCircle(cairo_t* cr, double cx, double cy, double r);
// A star of `points` tips; the first tip points along `angleDeg` (-90 is up).
void pathStar(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double angleDeg = -90);
void pathPolygon(cairo_t* cr, std::initializer_list<Point> points);
// A closed shape through the points with rounded corners of at most `radius`.
void pathRoundedPolygon(cairo_t* cr, std::initializer_list<Point> points, double radius);

// The outline colour that goes with a fill: a much darker shade leaning to the common ink.
Color inkFor(const Color& base);

// The house fill: a vertical gradient from a lighter top (at y = top) to a darker bottom
// (y = bottom) around `base`, then an outline of `outline` pixels in inkFor(base). Consumes the path.
void fillStyled(cairo_t* cr, const Color& base, double top, double bottom, double outline = 3.0);
// The same gradient with an explicit outline colour (outline 0 draws none).
void fillStyledInk(cairo_t* cr, const Color& base, double top, double bottom, const Color& ink, double outline);
// The plainer fill of ground pieces: a gradient from a lighter top (lighter by a third) to `base`
// at the bottom, then an outline in `ink`. Consumes the path.
void fillShaded(cairo_t* cr, const Color& base, double top, double bottom, const Color& ink, double outline);
// As fillStyled for a path of overlapping pieces (puffs of a cloud, a tree's crown): only the
// outline of their union is drawn, not the seams between them. Consumes the path.
void fillStyledMerged(cairo_t* cr, const Color& base, double top, double bottom, double outline = 3.0,
                      const Color* ink = nullptr);
// A radial gradient, light at (hx, hy), for balls and domes. Consumes the path.
void fillBall(cairo_t* cr, const Color& base, double cx, double cy, double r, double outline = 3.0);
void fillFlat(cairo_t* cr, const Color& c);
void strokeFlat(cairo_t* cr, const Color& c, double width);

// A soft white highlight ellipse (the gloss on buttons and domes).
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45);
// A soft dark ellipse under an object standing on the ground.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// A radial glow from `c` in the centre to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c);

}  // namespace art
