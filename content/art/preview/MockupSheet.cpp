/*
 * Composes still pictures of the game's screens from the art files, at 800 × 480. Each screen
 * function receives a fresh Screen and draws in layers, so a later call covers an earlier one.
 * Positions are given in game coordinates with y up, and Screen turns them into Cairo's y down as
 * it draws. Dialogs first draw the whole title or play screen, darken it, and then put their panel
 * on top. The finished canvas is saved under the screen's name.
 */
#include "preview/MockupSheet.h"

#include "common/Shapes.h"
#include "common/Text.h"
#include "preview/AtlasFile.h"
#include "preview/FigureFile.h"
#include "preview/ImageFile.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace art {

namespace {

constexpr int W = 800, H = 480;

// Holds one canvas and caches of what has been loaded under the root folder, so a picture used
// many times is read once per screen.
class Screen {
public:
    explicit Screen(const std::filesystem::path& root) : m_root(root), m_canvas(W, H)
    {
        // This green shows wherever a screen paints no background of its own, as in the play
        // field.
        setColor(m_canvas.cr(), Color::hex(0x79c94c));
        cairo_paint(m_canvas.cr());
    }

    // Returns null for a picture that cannot be loaded. Otherwise the pointer stays valid as long
    // as the Screen, whose map keeps the canvas.
    const Canvas* image(const std::string& file)
    {
        auto it = m_images.find(file);
        if (it == m_images.end()) {
            auto loaded = loadImage(m_root / file);
            // A failure is stored as a null entry, so the file is not tried and reported again on
            // each use.
            it = m_images.emplace(file, loaded ? std::make_shared<Canvas>(std::move(*loaded)) : nullptr).first;
        }
        return it->second.get();
    }

    // A picture that failed to load measures 0, so the layout code needs no check of its own.
    double width(const std::string& file) { return image(file) ? image(file)->width() : 0; }
    double height(const std::string& file) { return image(file) ? image(file)->height() : 0; }

    // Places a picture with its anchor at (x, y) in game coordinates (y up); `cut` keeps only
    // that share of its width from the left, as the game's texture rectangles do.
    void place(const std::string& file, double x, double y, double ax = 0.5, double ay = 0.5, double scale = 1,
               double cut = 1, bool mirror = false)
    {
        const Canvas* picture = image(file);
        cairo_t* cr = m_canvas.cr();
        if (!picture) {
            // A missing picture shows as a translucent red 40 px square centred on the position,
            // whatever the anchor, so the gap is easy to spot.
            cairo_rectangle(cr, x - 20, H - y - 20, 40, 40);
            fillFlat(cr, Color::hex(0xff0000, 0.7));
            return;
        }
        drawPicture(*picture, x, y, ax, ay, scale, cut, mirror);
    }

    void drawPicture(const Canvas& picture, double x, double y, double ax, double ay, double scale, double cut = 1,
                     bool mirror = false)
    {
        cairo_t* cr = m_canvas.cr();
        // The save and restore keep this picture's transform and clip from affecting the next one.
        cairo_save(cr);
        // The origin moves to the anchor point, so scaling and mirroring leave that point where it
        // is.
        cairo_translate(cr, x, H - y);
        cairo_scale(cr, mirror ? -scale : scale, scale);
        const double w = picture.width(), h = picture.height();
        // The vertical offset uses 1 - ay because y runs down here: ay = 0 puts the top edge at
        // -h, so the picture stands on the point. The cut narrows only the clip: at 0.5 a 100 px
        // bar shows its left 50 px unsqueezed.
        cairo_rectangle(cr, -ax * w, -(1 - ay) * h, w * cut, h);
        cairo_clip(cr);
        cairo_set_source_surface(cr, picture.surface(), -ax * w, -(1 - ay) * h);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // A number drawn like the game's bitmap numbers: right-aligned in `places` digit places.
    void number(int sheet, int value, int places, double digitWidth, double x, double y)
    {
        const std::string plist = "ui/font" + std::to_string(sheet) + ".plist";
        // A sheet that fails to load is remembered as empty, and numbers from it are then skipped.
        if (!m_fonts.count(sheet)) m_fonts[sheet] = loadAtlas(m_root / plist);
        const auto& atlas = m_fonts[sheet];
        if (!atlas) return;
        const std::string digits = std::to_string(value);
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const std::string frame = std::to_string(sheet) + "_" + digits[i] + ".png";
            // A digit without a frame leaves its place blank and the others keep theirs.
            if (!atlas->frames.count(frame)) continue;
            const Canvas d = atlas->frame(frame);
            // With three places of 10 px, 96 starts at x + 10 and 220 at x. The value must not
            // have more digits than `places`, because the subtraction is unsigned and would wrap
            // to a huge offset.
            drawPicture(d, x + (places - digits.size() + i) * digitWidth, y, 0, 0.5, 1);
        }
    }

    void dim(double alpha)
    {
        // Covers the full canvas, so it darkens only what has been drawn before it.
        cairo_rectangle(m_canvas.cr(), 0, 0, W, H);
        fillFlat(m_canvas.cr(), Color::hex(0x000000, alpha));
    }

    void text(const std::string& s, double x, double y, double size, Color color)
    {
        TextStyle t;
        t.size = size;
        t.fill = color;
        t.outlineWidth = 0;
        t.bold = false;
        drawText(m_canvas.cr(), s, x, H - y, t);
    }

    void figure(const std::string& xml, const std::string& name, const std::string& movement, double frame, double x,
                double y, double degrees = 0)
    {
        // Armature and sheet are loaded together; the sheet's list has the same path with another
        // extension, "ani/pt.plist" for "ani/pt.xml".
        if (!m_figures.count(xml)) {
            std::filesystem::path plist = m_root / xml;
            plist.replace_extension(".plist");
            m_figures[xml] = {loadFigures(m_root / xml), loadAtlas(plist)};
        }
        const auto& [file, atlas] = m_figures[xml];
        // Both files are needed to draw; if either failed, the figure is left out without a
        // marker. Only bones with the listed names turn by `degrees`.
        if (file && atlas)
            drawPose(m_canvas, *file, *atlas, name, movement, frame, x, H - y, {"pt", "ty", "xg"}, degrees);
    }

    void save(const std::filesystem::path& file) const { m_canvas.savePng(file); }

private:
    std::filesystem::path m_root;
    Canvas m_canvas;
    // Shared pointers allow a null entry, which marks a picture that failed to load.
    std::map<std::string, std::shared_ptr<Canvas>> m_images;
    std::map<int, std::optional<AtlasFile>> m_fonts;
    std::map<std::string, std::pair<std::optional<FigureFile>, std::optional<AtlasFile>>> m_figures;
};

// Map cell helpers for the 12 × 8 grid of 68 × 64 cells at the offset (-8, -15).
double cellX(int col)
{
    // The centre of a column, 34 being half a cell: column 6 gives 434. The grid spans -8 to 808,
    // a little wider than the screen.
    return col * 68 - 8 + 34;
}
// The centre of a row, counted from the top while y runs up: row 0 gives 465, row 3 gives 273 and
// row 7 gives 17.
double cellY(int row)
{
    return -15 + 8 * 64 - row * 64 - 32;
}

void title(Screen& s)
{
    // Centring the picture at half its own height puts its bottom edge on the bottom of the
    // screen.
    s.place("HelloWorld.jpg", W / 2.0, s.height("HelloWorld.jpg") / 2);
    s.place("ui/logo.png", s.width("ui/logo.png") / 2, 380);
    const double sw = s.width("ui/start_game_btn.png"), sh = s.height("ui/start_game_btn.png");
    // Half the button's size in from each edge sets it flush in the lower right corner; the next
    // one sits in the lower left the same way.
    s.place("ui/start_game_btn.png", W - sw / 2, sh / 2);
    const double bw = s.width("ui/about_game_btn.png"), bh = s.height("ui/about_game_btn.png");
    s.place("ui/about_game_btn.png", bw / 2, bh / 2);
    s.place("ui/option_game_btn.png", bw + 40, bh / 2);
    s.place("ui/help_game_btn.png", 1.5 * bw + 80, bh / 2);
}

// Shared by the chapter and stage screens. `stageMode` swaps the button on the left and moves the
// arrows from 300 to 350 px off the centre.
void toolBar(Screen& s, bool stageMode)
{
    const double barH = s.height("ui/select_bg_bar.png");
    // The bar's centre when its top edge touches the top of the screen. The board and arrows hang
    // half a screen below this line.
    const double cy = H - barH / 2;
    s.place("ui/select_board.png", W / 2.0, cy - H / 2.0);
    s.place("ui/select_bg_bar.png", W / 2.0, cy);
    s.place("ui/select_title.png", W / 2.0, cy);
    const std::string button = stageMode ? "ui/main_menu_back_btn.png" : "ui/main_menu_btn.png";
    s.place(button, s.width(button) / 2, cy);
    const double ax = stageMode ? 350 : 300;
    s.place("ui/stage_arrow2.png", W / 2.0 - ax, cy - H / 2.0);
    // The right arrow is drawn mirrored.
    s.place("ui/stage_arrow.png", W / 2.0 + ax, cy - H / 2.0, 0.5, 0.5, 1, 1, true);
}

void chapters(Screen& s)
{
    // The title's background moved down by 570 px, so the screen shows a higher part of the same
    // picture.
    s.place("HelloWorld.jpg", W / 2.0, s.height("HelloWorld.jpg") / 2 - 570);
    toolBar(s, false);
    s.place("ui/chapter_1.png", W / 2.0, H / 2.0);
}

void stages(Screen& s)
{
    s.place("HelloWorld.jpg", W / 2.0, s.height("HelloWorld.jpg") / 2 - 570);
    toolBar(s, true);
    const double f = s.width("ui/stage_board.png");
    // Six stages in three columns and two rows. For a board 200 px wide the columns fall at x =
    // 165, 375 and 585; the rows lie 180 px apart.
    for (int i = 0; i < 6; ++i) {
        const double x = static_cast<int>((i % 3) * (f + 10) + (f + 10) / 2 + 60);
        const double y = (i / 3) % 2 == 0 ? 80 : -100;
        // The first four stages are open and the other two locked. Of the open ones, three carry
        // the badges 3, 2 and 1 and the fourth has none, so each state appears once.
        if (i < 4) {
            const std::string thumb = "map/map_1_" + std::to_string(i + 1) + ".jpg";
            if (s.image(thumb))
                s.place(thumb, x, y + 240, 0.5, 0.5, 0.2);
            else
                s.place("ui/help1.png", x, y + 240, 0.5, 0.5, 160.0 / s.width("ui/help1.png"));
            s.place("ui/stage_board.png", x, y + 235);
            if (i < 3) s.place("ui/perfect_" + std::to_string(3 - i) + ".png", x, y + 310);
            // The stage's number on the frame's plate.
            s.text("1-" + std::to_string(i + 1), x, y + 235 - s.height("ui/stage_board.png") / 2 + 23, 16,
                   Color::hex(0xfff6e2));
        } else {
            s.place("ui/stage_lock.png", x, y + 240);
            s.text("1-" + std::to_string(i + 1), x, y + 240 - s.height("ui/stage_lock.png") / 2 + 32, 16,
                   Color::hex(0xe6e0d6));
        }
    }
}

void hud(Screen& s)
{
    // A few figures on the field, then the build panel and a tool menu.
    s.figure("ani/pt.xml", "xxplv1", "daiji", 0, cellX(2), cellY(3), 300);
    s.figure("ani/pt.xml", "jslv2", "gongji", 2, cellX(4), cellY(3), 45);
    s.figure("ani/pt.xml", "hjlv3", "daiji", 0, cellX(6), cellY(3), 200);
    s.figure("ani/pt.xml", "bingtalv2", "daiji", 0, cellX(8), cellY(3));
    s.figure("ani/pt.xml", "tntlv1", "daiji", 0, cellX(9), cellY(5));
    s.figure("ani/pt.xml", "sdtlv3", "daiji", 0, cellX(10), cellY(3));
    // Five figures in every other column of row 5, each at a different frame of the walk, with
    // life falling from 85% to 25%.
    for (int k = 1; k <= 5; ++k) {
        s.figure("ani/dr.xml", "tuzi" + std::to_string(k * 2 - 1), "r", k * 7, cellX(k * 2 - 1), cellY(5));
        s.place("ui/life_board.png", cellX(k * 2 - 1), cellY(5) + 40);
        // Anchored at its left edge, so that cutting the width shortens the bar from the right
        // while its start stays put.
        s.place("ui/life_bar.png", cellX(k * 2 - 1) - 23, cellY(5) + 40, 0, 0.5, 1, 1.0 - k * 0.15);
    }
    // Integer division and remainder arrange the four as a 2 × 2 block around the cell's centre.
    for (int i = 0; i < 4; ++i) s.place("ui/diamond.png", cellX(10) + (i % 2) * 30 - 15, cellY(6) + (i / 2) * 24 - 12);
    s.place("ui/here.png", cellX(0) + 68 * 1.5, cellY(5) + 32);
    s.place("ui/level_up_tip.png", cellX(2), cellY(3) + s.height("ui/level_up_tip.png"));
    // Tool menu around the turret at (row 3, col 6).
    s.place("ui/build_circle.png", cellX(6), cellY(3), 0.5, 0.5, 1.6);
    // The icons touch the cell's upper and lower edges, 32 px from its centre. This height also
    // positions the sell icon, so the two pictures should be equally tall.
    const double bh = s.height("ui/level_icon.png");
    s.place("ui/level_icon.png", cellX(6), cellY(3) + 32 + bh / 2);
    s.place("ui/sell_icon.png", cellX(6), cellY(3) - 32 - bh / 2);
    const double gh = s.height("ui/gold_board.png");
    // Each price board's centre lies one board height below the centre of its icon.
    s.place("ui/gold_board.png", cellX(6), cellY(3) + 32 + bh / 2 - gh);
    s.number(1, 220, 3, 10, cellX(6) - 13, cellY(3) + 32 + bh / 2 - gh);
    s.place("ui/gold_board.png", cellX(6), cellY(3) - 32 - bh / 2 - gh);
    s.number(1, 96, 3, 10, cellX(6) - 13, cellY(3) - 32 - bh / 2 - gh);
    // Build panel over (row 6, col 3).
    s.place("ui/select_null.png", cellX(3), cellY(6));
    // Each icon with its price on a board under it; the rows stand apart by the board.
    const char* icons[] = {"xxp", "js", "bingta", "dt", "hj", "dc"};
    // Runs parallel to `icons`: both lists need six entries in the same order.
    const int prices[] = {100, 120, 160, 180, 220, 260};
    const double priceH = s.height("ui/gold_board.png");
    for (int i = 0; i < 6; ++i) {
        // Four icons to a row, so the fifth and sixth start a second one. The row step is the
        // icon's 64 px plus the board's height, less the 4 px by which they overlap.
        const double x = cellX(3) - 20 + (i % 4) * 64 + 32, y = cellY(6) + 150 - (i / 4) * (64 + priceH - 4);
        s.place(std::string("ui/") + icons[i] + "_icon.png", x, y);
        if (i >= 4) s.place("ui/no_new_turret.png", x, y);
        // The board's top edge reaches 4 px into a 64 px icon, and its bottom edge meets the top
        // of the icon in the next row.
        const double boardY = y - 32 - priceH / 2 + 4;
        s.place("ui/gold_board.png", x, boardY);
        s.number(1, prices[i], 3, 10, x - 13, boardY);
    }
    s.place("ui/tieQiao.png", cellX(9), cellY(1) + 50);
    // The top bar and its buttons.
    s.place("ui/game_menu_bg.png", 0, H - s.height("ui/game_menu_bg.png"), 0, 0);
    const double barW = s.width("ui/round_bar.png");
    // Filled to 3/10, to agree with the round numbers 3 and 10 drawn next.
    s.place("ui/round_bar.png", 308, H - 25, 0, 0.5, 1, 3.0 / 10);
    s.number(3, 3, 2, 10, 420, H - 25);
    s.number(3, 10, 2, 10, 455, H - 25);
    s.place("ui/gang.png", 308 + barW / 2, H - 25);
    s.number(2, 1450, 5, 20, 47, H - 27);
    s.number(2, 3, 5, 20, 190, H - 27);
    // The numbers are distances from the right edge to each button's centre; the buttons hang
    // flush from the top.
    for (const auto& [file, dx] : {std::pair{"ui/pause_btn.png", 170}, std::pair{"ui/option_btn.png", 100},
                                   std::pair{"ui/speedUp_btn_press.png", 30}})
        s.place(file, W - dx, H - s.height(file) / 2);
    s.place("ui/get_money_board.png", cellX(7), cellY(4) + 30);
    s.number(1, 25, 4, 10, cellX(7) - 16, cellY(4) + 30);
}

void win(Screen& s)
{
    hud(s);
    s.dim(125.0 / 255);
    s.place("ui/light.png", W / 2.0, H / 2.0, 0.5, 0.5, 3.5);
    s.place("ui/win_bg.png", W / 2.0, H / 2.0);
    // The two icons are centred at x = 302 and 402.
    for (int i = 0; i < 2; ++i) s.place("ui/score_icon.png", W / 2.0 - 98 + i * 100, H / 2.0 - 1, 0.5, 0.5, 1.2);
    s.place("ui/reset_btn.png", W / 2.0 - 113, H / 2.0 - 95);
    s.place("ui/back_btn.png", W / 2.0 + 2, H / 2.0 - 95);
    s.place("ui/next_btn.png", W / 2.0 + 117, H / 2.0 - 95);
}

void lose(Screen& s)
{
    hud(s);
    s.dim(125.0 / 255);
    s.place("ui/lose_bg.png", W / 2.0, H / 2.0);
    // The two numbers stand on either side of the separator drawn after them.
    s.number(3, 7, 2, 10, W / 2.0 - 25, H / 2.0 - 21);
    s.number(3, 12, 2, 10, W / 2.0 + 4, H / 2.0 - 21);
    s.place("ui/gang.png", W / 2.0 + 1, H / 2.0 - 21);
    s.place("ui/reset_btn.png", W / 2.0 - 113, H / 2.0 - 95);
    s.place("ui/revive.png", W / 2.0 + 2, H / 2.0 - 95);
    s.place("ui/back_btn.png", W / 2.0 + 117, H / 2.0 - 95);
}

void options(Screen& s)
{
    title(s);
    s.dim(125.0 / 255);
    s.place("ui/o_bg.png", W / 2.0, H / 2.0);
    // The width of one percent of the slider. Each knob's offset from the bar's left end uses the
    // same share as the bar's cut, 50 with 0.5 and 80 with 0.8, so it sits where the filled part
    // ends.
    const double unit = s.width("ui/option_sound_bar.png") / 100;
    s.place("ui/option_sound_bar.png", W / 2.0 - 74, H / 2.0 - 32, 0, 0.5, 1, 0.5);
    s.place("ui/option_sound_bar.png", W / 2.0 - 74, H / 2.0 + 48, 0, 0.5, 1, 0.8);
    s.place("ui/option_sound_btn.png", W / 2.0 + 50 * unit - 74, H / 2.0 + H / 2.0 - 270);
    s.place("ui/option_sound_btn.png", W / 2.0 + 80 * unit - 74, H / 2.0 + H / 2.0 - 190);
    s.place("ui/o_ok.png", W / 2.0, H / 2.0 + s.height("ui/o_bg.png") / 2 - 4 * s.height("ui/o_ok.png") - 38);
}

void confirm(Screen& s)
{
    title(s);
    s.dim(125.0 / 255);
    s.place("ui/exit_game_board.png", W / 2.0, H / 2.0);
    s.place("ui/ok.png", W - 490, H - 320);
    s.place("ui/cancel.png", W - 310, H - 320);
}

void gameMenu(Screen& s)
{
    hud(s);
    s.dim(125.0 / 255);
    s.place("ui/game_menu_board.png", W / 2.0, H / 2.0);
    // `b` reaches from the board's centre to its top edge and `h` is one button's height.
    // Successive buttons are h + 10 apart, which leaves 10 px between them when they are equally
    // tall.
    const double b = s.height("ui/game_menu_board.png") / 2, h = s.height("ui/m_goon_btn.png");
    s.place("ui/m_goon_btn.png", W / 2.0, H / 2.0 + b - h + 10);
    s.place("ui/m_option_btn.png", W / 2.0, H / 2.0 + b - 2 * h);
    s.place("ui/m_reset_btn.png", W / 2.0, H / 2.0 + b - 3 * h - 10);
    s.place("ui/m_select_stage.png", W / 2.0, H / 2.0 + b - 4 * h - 20);
}

void notice(Screen& s)
{
    hud(s);
    s.dim(125.0 / 255);
    s.place("ui/new_turret_board.png", W / 2.0, H / 2.0);
    // One full icon height above the centre, clear of the name written near the middle.
    s.place("ui/js_icon.png", W / 2.0, H / 2.0 + s.height("ui/js_icon.png"));
    s.text("Crossbow", W / 2.0, H / 2.0 + 5, 28, Color::hex(0x962c1c));
    s.text("Arrows that slow\nwhatever they hit.", W / 2.0, H / 2.0 - 48, 14, Color::hex(0x962c1c));
}

void tutorial(Screen& s)
{
    hud(s);
    // The field is not darkened here, unlike under the dialogs, so the hints point at a fully
    // visible screen.
    s.place("ui/time_2.png", W / 2.0, H / 2.0, 0.5, 0.5, 1.2);
    // The caption rests under the top bar, which keeps the gold and the buttons in view.
    const double ch = s.height("ui/ts1.png");
    s.place("ui/ts1.png", W / 2.0, H - s.height("ui/game_menu_bg.png") - ch / 2);
    s.place("ui/ts_gq.png", cellX(1), cellY(6));
    // Anchored at its lower left corner, 24 px right of the cell's centre and 96 px below it; a
    // hand 128 px tall would end level with the cell's top edge.
    s.place("ui/ts_hand.png", cellX(1) - 34 + 68 - 10, cellY(6) + 32 - 128, 0, 0);
}

void help(Screen& s)
{
    title(s);
    s.dim(125.0 / 255);
    s.place("ui/help_title_bar.png", W / 2.0, H - s.height("ui/help_title_bar.png") / 2);
    s.place("ui/tuzi_btn_press.png", W / 2.0 - 180, H / 2.0 + 202);
    s.place("ui/turret_btn.png", W / 2.0, H / 2.0 + 202);
    s.place("ui/teshu_btn.png", W / 2.0 + 180, H / 2.0 + 202);
    s.place("ui/main_menu_btn.png", s.width("ui/main_menu_btn.png") / 2, H - s.height("ui/main_menu_btn.png") / 2);
    const double cw = s.width("ui/help_info_board.png");
    // Boards stand 23 px apart after a left margin of 33 px. Two show an entry, with the figures
    // tuzi2 and tuzi7 over the same sample text, and the third shows the locked state.
    for (int i = 0; i < 3; ++i) {
        const double x = i * (cw + 23) + cw / 2 + 33, y = H / 2.0 - 50;
        s.place("ui/help_info_board.png", x, y);
        if (i < 2) {
            s.figure("ani/dr.xml", "tuzi" + std::to_string(i * 5 + 2), "r", 0, x - 5, y + 50);
            s.text("Grey Bunny", x, y - 160 + 160, 14, Color::hex(0x962c1c));
            s.text("Life 120  Speed 1.5", x, y - 160 + 134, 14, Color::hex(0x962c1c));
            s.text("A steady walker that\ncarries a scarf.", x, y - 160 + 100, 14, Color::hex(0x962c1c));
        } else {
            s.place("ui/help_lock.png", x - cw / 2 + 115, y - 160 + 240);
        }
    }
}

}  // namespace

// Reads art from `root` and writes one picture per table entry into `folder`, such as
// "mockup_hud.png". A new screen needs its function and an entry in this table.
void writeMockups(const std::filesystem::path& root, const std::filesystem::path& folder)
{
    const std::pair<const char*, void (*)(Screen&)> screens[] = {
        {"title", title},     {"chapters", chapters}, {"stages", stages},
        {"hud", hud},         {"win", win},           {"lose", lose},
        {"options", options}, {"confirm", confirm},   {"game_menu", gameMenu},
        {"notice", notice},   {"tutorial", tutorial}, {"help", help}};
    for (const auto& [name, draw] : screens) {
        // A new Screen each time starts from a clean canvas, at the cost of loading shared
        // pictures again.
        Screen s(root);
        draw(s);
        s.save(folder / (std::string("mockup_") + name + ".png"));
    }
}

}  // namespace art
