#pragma once
// The large illustrations: the front end's tall background, the chapter pictures and the help
// pages of the special tab.
#include "common/Color.h"
#include "common/PictureSet.h"

#include <cairo.h>

namespace art {

void addBackground(PictureSet& set);       // "HelloWorld.jpg", 800 × 1050
void addChapterPictures(PictureSet& set);  // "ui/chapter_1..5.png"
void addHelpPages(PictureSet& set);        // "ui/help1..6.png"

// Pieces of landscape shared by the pictures (cairo coordinates, y down).
void drawCloud(cairo_t* cr, double cx, double cy, double scale);
void drawHills(cairo_t* cr, double width, double top, double height, const Color& color, double phase);
void drawPine(cairo_t* cr, double x, double base, double height, const Color& color, bool snow);
void drawRoundTree(cairo_t* cr, double x, double base, double height, const Color& crown);

}  // namespace art
