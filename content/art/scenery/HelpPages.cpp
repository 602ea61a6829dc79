/*
 * Paints the help pages, each a board with a title ribbon, a picture on the left and a text on the
 * right. page() draws the shared parts and calls the picture function it is given, which paints
 * straight onto the page in page coordinates. Each picture function starts with grassPanel(),
 * because the panel would cover whatever was drawn there before. The panel's clip is lifted before
 * it returns, so a picture has to keep its own contents within x 26 to 356 and y 64 to 294.
 */
#include "scenery/Scenery.h"

#include "common/Board.h"
#include "common/Button.h"
#include "common/Glyph.h"
#include "common/Shapes.h"
#include "common/Text.h"
#include "subjects/BunnyArt.h"
#include "subjects/CarrotArt.h"
#include "subjects/ObstacleArt.h"
#include "subjects/TurretArt.h"

#include <vector>

namespace art {

namespace {

constexpr int kW = 734, kH = 320;
// The picture area on the left of each page.
constexpr double kPx = 26, kPy = 64, kPw = 330, kPh = 230;

// Copies the turret's parts in their order, leaving out those on the bone "xg"; the pictures here
// take their turrets through this filter.
std::vector<Part> turretAtRest(int kind, int level)
{
    std::vector<Part> parts;
    for (const Part& p : turretParts(kind, level))
        if (p.bone != "xg") parts.push_back(p);
    return parts;
}

void grassPanel(cairo_t* cr)
{
    pathRoundedRect(cr, kPx, kPy, kPw, kPh, 12);
    fillStyledInk(cr, palette::grass, kPy, kPy + kPh, palette::grass.darker(0.4), 2.5);
    cairo_save(cr);
    // The outline is built a second time as a clip, so the grid lines stop at the rounded corners.
    pathRoundedRect(cr, kPx, kPy, kPw, kPh, 12);
    cairo_clip(cr);
    // A faint grid of map cells.
    for (double x = kPx + 20; x < kPx + kPw; x += 68) {
        cairo_move_to(cr, x, kPy);
        cairo_line_to(cr, x, kPy + kPh);
    }
    // Both steps match a 68 × 64 map cell. From the offset of 20 the lines fall at x 46, 114, 182,
    // 250, 318 and y 84, 148, 212, 276.
    for (double y = kPy + 20; y < kPy + kPh; y += 64) {
        cairo_move_to(cr, kPx, y);
        cairo_line_to(cr, kPx + kPw, y);
    }
    // One stroke for the whole grid keeps the crossings as faint as the lines; stroking each line
    // alone would brighten them.
    strokeFlat(cr, palette::white.withAlpha(0.15), 1.5);
    cairo_restore(cr);
}

void pathStrip(cairo_t* cr, double y)
{
    // The strip is as wide as the panel and is not clipped, so it has to stay clear of the rounded
    // corners: y may run from 100 to 258. At 200 it covers 176 to 224.
    pathRoundedRect(cr, kPx, y - 24, kPw, 48, 0);
    fillStyled(cr, Color::hex(0xecd09a), y - 24, y + 24, 0);
    // Only the long sides get an edge line, so the path seems to run on past the panel.
    cairo_move_to(cr, kPx, y - 24);
    cairo_line_to(cr, kPx + kPw, y - 24);
    cairo_move_to(cr, kPx, y + 24);
    cairo_line_to(cr, kPx + kPw, y + 24);
    strokeFlat(cr, Color::hex(0xb89a5e), 2);
}

Canvas page(const std::string& title, const std::string& text, void (*picture)(const Canvas&))
{
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    // The board starts 14 down and reaches the bottom edge, which leaves room for the ribbon, y 5
    // to 55, to stand over its top edge and still end above the picture at 64.
    drawBoard(cr, {0, 14, double(kW), double(kH - 14), palette::wood, palette::cream, 13, "", palette::red, 24});
    drawRibbon(cr, kW / 2.0, 30, 360, 50, palette::red, title, 24);
    picture(c);
    TextStyle t;
    t.size = 19;
    t.fill = palette::boardText;
    t.outlineWidth = 0;
    t.bold = false;
    // x 380 leaves a gap of 24 beside the panel, and the lines break where the text itself has a
    // newline.
    drawTextLeft(cr, text, 380, 110, t);
    return c;
}

void carrotsPicture(const Canvas& c)
{
    cairo_t* cr = c.cr();
    grassPanel(cr);
    pathStrip(cr, 200);
    // The middle carrot is set 26 to the right and each is 18 lower than the last: 290, 130, then
    // 316, 148, then 290, 166.
    for (int i = 0; i < 3; ++i) drawCarrot(cr, 290 + (i % 2) * 26, 130 + i * 18, 48, -10 + i * 10);
    composeParts(c, bunnyParts(5), 110, 200, 1.3);
    // Drawn after the bunny, so the carried carrot lies in front of it.
    drawCarrot(cr, 80, 200, 40, -60);
    drawGlyph(cr, Glyph::ArrowLeft, 200, 252, 40, palette::red, palette::ink);
}

void buildPicture(const Canvas& c)
{
    cairo_t* cr = c.cr();
    grassPanel(cr);
    // The tile to build on, one map cell in size; its centre is x 94, where the arrow above it
    // points.
    pathRoundedRect(cr, 60, 170, 68, 64, 10);
    const double dash[] = {10, 6};
    cairo_set_dash(cr, dash, 2, 0);
    strokeFlat(cr, Color::hex(0xfff27a), 3);
    // The dash pattern belongs to the context and would otherwise break up the outlines stroked
    // after it.
    cairo_set_dash(cr, nullptr, 0, 0);
    const int kinds[] = {101, 104, 103, 106};
    for (int i = 0; i < 4; ++i) {
        // The cards are 60 wide and 66 apart, so gaps of 6 remain and the row spans x 34 to 292.
        const double x = 64 + i * 66, y = 100;
        pathRoundedRect(cr, x - 30, y - 30, 60, 60, 10);
        fillStyled(cr, turretColor(kinds[i]).lighter(0.45), y - 30, y + 30, 2.4);
        composeParts(c, turretAtRest(kinds[i], 1), x, y + 2, 0.7);
    }
    composeParts(c, turretAtRest(101, 1), 250, 230, 1.0);
    drawGlyph(cr, Glyph::ArrowUp, 94, 150, 30, palette::gold, palette::ink);
}

void upgradePicture(const Canvas& c)
{
    cairo_t* cr = c.cr();
    grassPanel(cr);
    pathCircle(cr, 190, 180, 100);
    setColor(cr, Color::hex(0xffffff, 0.18));
    // The path is kept after the fill so that the same circle can be stroked as the rim of the
    // range.
    cairo_fill_preserve(cr);
    strokeFlat(cr, palette::white.withAlpha(0.85), 3);
    composeParts(c, turretAtRest(104, 1), 100, 200, 0.9);
    drawGlyph(cr, Glyph::ArrowRight, 150, 190, 26, palette::gold, palette::ink);
    composeParts(c, turretAtRest(104, 2), 190, 190, 1.0);
    drawGlyph(cr, Glyph::ArrowRight, 245, 190, 26, palette::gold, palette::ink);
    composeParts(c, turretAtRest(104, 3), 295, 195, 1.0);
    ButtonStyle up{.width = 46, .height = 46, .face = palette::green, .glyph = Glyph::ArrowUp, .round = true};
    // One style serves both buttons, with only face and glyph changed in between. Their x, 167, is
    // the circle's centre, 190, less half the button width of 46.
    drawButtonAt(cr, up, false, 167, 78);
    up.face = palette::orange;
    up.glyph = Glyph::Coin;
    drawButtonAt(cr, up, false, 167, 240);
}

void obstaclePicture(const Canvas& c)
{
    cairo_t* cr = c.cr();
    grassPanel(cr);
    c.paint(obstacle(14), 36, 100);
    c.paint(obstacle(17), 200, 170);
    c.paint(obstacle(3), 270, 90);
    drawGlyph(cr, Glyph::ArrowRight, 104, 84, 34, palette::red, palette::ink);
    for (int i = 0; i < 3; ++i) drawCoin(cr, 180 + i * 20, 110 - i * 12, 10);
    composeParts(c, turretAtRest(111, 1), 310, 250, 0.8);
}

void shovelPicture(const Canvas& c)
{
    cairo_t* cr = c.cr();
    grassPanel(cr);
    c.paint(obstacle(1), 80, 150);
    pathCircle(cr, 190, 130, 34);
    fillBall(cr, Color::hex(0xffe08a), 190, 130, 34, 2.6);
    drawShovel(cr, 190, 130, 54);
    drawGlyph(cr, Glyph::ArrowLeft, 150, 180, 34, palette::red, palette::ink);
    TextStyle t;
    t.size = 30;
    t.fill = palette::gold;
    drawText(cr, "x 5", 280, 130, t);
    // The number of small shovels has to match the "x 5" above and the five promised in the page's
    // text.
    for (int i = 0; i < 5; ++i) drawShovel(cr, 230 + i * 18, 250, 26);
}

void speedPicture(const Canvas& c)
{
    cairo_t* cr = c.cr();
    grassPanel(cr);
    ButtonStyle b{.width = 62, .height = 48, .glyphSize = 26, .radius = 14};
    // Left to right in the order in which the page's text names them: pause, menu, speed.
    const struct {
        Color face;
        Glyph glyph;
    } buttons[] = {{palette::blue, Glyph::Pause}, {palette::orange, Glyph::Menu}, {palette::green, Glyph::FastForward}};
    for (int i = 0; i < 3; ++i) {
        b.face = buttons[i].face;
        b.glyph = buttons[i].glyph;
        drawButtonAt(cr, b, false, 70 + i * 76, 90);
    }
    for (int i = 0; i < 3; ++i) drawStar(cr, 120 + i * 70, 210, i == 1 ? 30 : 26, true);
}

void callEarlyPicture(const Canvas& c)
{
    cairo_t* cr = c.cr();
    grassPanel(cr);
    pathStrip(cr, 200);
    // The tip sits above the left end of the strip, and the coins beside it stand for the gold
    // that an early call pays.
    drawSpawnTip(cr, 60, 124);
    drawGlyph(cr, Glyph::ArrowLeft, 180, 150, 34, palette::red, palette::ink);
    for (int i = 0; i < 3; ++i) drawCoin(cr, 120 + i * 24, 100 - i * 12, 11);
    composeParts(c, bunnyParts(2), 290, 212, 0.9);
}

}  // namespace

void addHelpPages(PictureSet& set)
{
    // Neighbouring literals are joined into one text, so a literal that ends a line needs its own
    // newline or two words run together. Game rules quoted in these texts, such as four carrots or
    // 2 gold a second, are plain words that nothing here checks against the game.
    set.add("ui/help1.png", page("Protect the Carrots",
                                 "Rabbits follow the path to your\ncarrots and carry them home.\n"
                                 "Stop a carrier and it drops its\ncarrot. Lose all four and the\nstage is lost.",
                                 carrotsPicture));
    set.add("ui/help2.png", page("Build Turrets",
                                 "Tap an empty tile to open the\nbuild panel, then choose a\n"
                                 "turret you can afford. Greyed\nturrets cost more gold than\nyou have.",
                                 buildPicture));
    set.add("ui/help3.png", page("Upgrade and Sell",
                                 "Tap a turret to see its range.\nUpgrade it twice to make it\n"
                                 "stronger, or sell it to get\npart of its price back.",
                                 upgradePicture));
    set.add("ui/help4.png", page("Obstacles",
                                 "Tap an obstacle and every\nturret in range aims at it.\n"
                                 "Clearing it gives gold, and\ngift boxes hide free turrets!",
                                 obstaclePicture));
    set.add("ui/help5.png", page("The Shovel",
                                 "Select an obstacle, then tap\nthe shovel to dig it away at\n"
                                 "once. When you run out, tap\nit again for five new ones.",
                                 shovelPicture));
    set.add("ui/help6.png", page("Pause and Speed",
                                 "The buttons at the top pause\nthe game, open the menu or\n"
                                 "double the speed. Keep more\ncarrots to earn more stars.",
                                 speedPicture));
    set.add("ui/help7.png", page("Call a Wave Early",
                                 "When Here! shows where the\nrabbits come in, tap it to send\n"
                                 "the next wave at once. Each\nwhole second saved pays 2 gold.\n"
                                 "Not in the last wave.",
                                 callEarlyPicture));
}

}  // namespace art
