/*
 * Draws the particle pictures with cairo, each on its own small canvas, and returns them paired
 * with their output paths. Shapes are white, with softness carried by alpha and detail by grey,
 * because a tint can only darken a colour channel. The paths are also the keys by which effects
 * name their picture, so renaming one means changing the effects too.
 */
#include "particles/ParticleTextures.h"

#include "common/Shapes.h"

#include <cmath>

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;

Canvas spark()
{
    Canvas c(32, 32);
    glow(c.cr(), 16, 16, 16, palette::white);
    pathCircle(c.cr(), 16, 16, 4);
    fillFlat(c.cr(), palette::white);
    return c;
}

Canvas star()
{
    Canvas c(32, 32);
    glow(c.cr(), 16, 16, 10, palette::white.withAlpha(0.8));
    pathStar(c.cr(), 16, 16, 15, 3.2, 4);
    fillFlat(c.cr(), palette::white);
    return c;
}

Canvas smoke()
{
    Canvas c(48, 48);
    cairo_t* cr = c.cr();
    // Six overlapping puffs form the cloud. Each fades from alpha 0.55 to 0 at radius 13, and
    // overlaps build up: two centres on one spot would give 1 - 0.45 * 0.45, about 0.8. The
    // circles stay between 2 and 44 on the 48-pixel canvas, so none is cut off.
    for (const Point& p : {Point{24, 26}, Point{16, 22}, Point{31, 20}, Point{22, 15}, Point{30, 30}, Point{17, 31}}) {
        cairo_pattern_t* g = cairo_pattern_create_radial(p.x, p.y, 0, p.x, p.y, 13);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        pathCircle(cr, p.x, p.y, 13);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the pattern, so this releases only the one from
        // creation; without it each puff would leak a pattern.
        cairo_pattern_destroy(g);
    }
    return c;
}

Canvas flake()
{
    Canvas c(24, 24);
    cairo_t* cr = c.cr();
    // Moves the origin to the middle, so the arms can be turned around it.
    cairo_translate(cr, 12, 12);
    for (int i = 0; i < 6; ++i) {
        // Save and restore undo the rotation but keep the path, since cairo does not store the
        // path in the saved state. All six arms, 60 degrees apart, therefore collect into one path
        // for the single stroke below.
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 3);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -10);
        cairo_move_to(cr, 0, -6);
        cairo_line_to(cr, -3, -9);
        cairo_move_to(cr, 0, -6);
        cairo_line_to(cr, 3, -9);
        cairo_restore(cr);
    }
    strokeFlat(cr, palette::white, 1.8);
    pathCircle(cr, 0, 0, 2.2);
    fillFlat(cr, palette::white);
    return c;
}

Canvas leaf()
{
    Canvas c(24, 24);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 12, 12);
    cairo_rotate(cr, kPi / 4);
    cairo_move_to(cr, 0, -10);
    cairo_curve_to(cr, 8, -5, 8, 5, 0, 10);
    cairo_curve_to(cr, -8, 5, -8, -5, 0, -10);
    cairo_close_path(cr);
    fillFlat(cr, palette::white);
    cairo_move_to(cr, 0, -8);
    // The midrib runs to 11, one unit past the blade's tip at 10, and so shows as a short stalk.
    cairo_line_to(cr, 0, 11);
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, 0, i * 4);
        cairo_line_to(cr, 4, i * 4 - 3);
        cairo_move_to(cr, 0, i * 4);
        cairo_line_to(cr, -4, i * 4 - 3);
    }
    // Grey veins turn into a darker shade of the particle's colour: 0xb0 is 176 of 255, about 69
    // percent.
    strokeFlat(cr, Color::hex(0xb0b0b0), 1.0);
    return c;
}

Canvas petal()
{
    Canvas c(20, 20);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 10, 10);
    cairo_move_to(cr, 0, 8);
    cairo_curve_to(cr, -9, 2, -6, -8, -1, -6);
    // These two lines cut the notch at the petal's broad end.
    cairo_line_to(cr, 0, -4);
    cairo_line_to(cr, 1, -6);
    cairo_curve_to(cr, 6, -8, 9, 2, 0, 8);
    cairo_close_path(cr);
    fillFlat(cr, palette::white);
    gloss(cr, -2, -2, 3, 2, 0.6);
    return c;
}

Canvas drop()
{
    Canvas c(8, 24);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 24);
    // Clear at the top and opaque at the bottom, so the streak looks like it trails upwards from a
    // falling drop.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 1);
    pathRoundedRect(cr, 2.5, 1, 3, 22, 1.5);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    return c;
}

}  // namespace

std::vector<ParticleTexture> makeParticleTextures()
{
    std::vector<ParticleTexture> textures;
    textures.push_back({"lizi/spark.png", spark()});
    textures.push_back({"lizi/star.png", star()});
    textures.push_back({"lizi/smoke.png", smoke()});
    textures.push_back({"lizi/flake.png", flake()});
    textures.push_back({"lizi/leaf.png", leaf()});
    textures.push_back({"lizi/petal.png", petal()});
    textures.push_back({"lizi/drop.png", drop()});
    return textures;
}

}  // namespace art
