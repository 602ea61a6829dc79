// Writes the launcher's icon, "icon/glacis.png": a carrot on a rounded sky-and-grass tile, the
// defended prize standing for the game on a desktop and in its window; the same at the sizes a
// phone's home screen asks of the page ("icon/glacis-192.png", "icon/glacis-512.png").
#include "common/Canvas.h"
#include "common/GeneratorMain.h"
#include "common/Shapes.h"
#include "subjects/CarrotArt.h"

using namespace art;

namespace {

constexpr int kSize = 128;

Canvas icon(int size)
{
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    // Drawn on the 128 px grid, scaled: every size is the same picture.
    cairo_scale(cr, size / static_cast<double>(kSize), size / static_cast<double>(kSize));
    const double inset = 4, side = kSize - 2 * inset, radius = 26;
    pathRoundedRect(cr, inset, inset, side, side, radius);
    fillStyled(cr, palette::sky, inset, kSize - inset, 4);
    // A strip of grass along the tile's lower part, clipped to the rounded corners.
    cairo_save(cr);
    pathRoundedRect(cr, inset + 2, inset + 2, side - 4, side - 4, radius - 2);
    cairo_clip(cr);
    pathEllipse(cr, kSize / 2.0, kSize * 1.02, kSize * 0.75, kSize * 0.3);
    fillStyled(cr, palette::grass, kSize * 0.72, kSize, 3);
    cairo_restore(cr);
    groundShadow(cr, kSize / 2.0 + 2, kSize * 0.84, 22, 6);
    drawCarrot(cr, kSize / 2.0, kSize * 0.5, kSize * 0.74, 12);
    return canvas;
}

}  // namespace

int main(int argc, char** argv)
{
    return runGenerator(argc, argv, "launcher icon", [](const Output& out) {
        icon(kSize).savePng(out.file("icon/glacis.png"));
        icon(192).savePng(out.file("icon/glacis-192.png"));
        icon(512).savePng(out.file("icon/glacis-512.png"));
    });
}
