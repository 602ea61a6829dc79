// Draws every stage map with what the stage puts on it, for checking a layout by eye:
// preview_maps <data folder> <tiles.png> <out folder>
// The walked path (a line from the spawn S to the goal G), build tiles (green frames), obstacles
// (red frames with their picture number, gift boxes in purple), carrots (orange dots) and the
// part of the map the screen shows (white frame) are drawn over the map's own picture.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <string>

#include "MapPainter.h"
#include "content/ContentTables.h"

namespace {

using content::Cell;

constexpr int kScreenW = 800, kScreenH = 480, kOffsetX = -8, kOffsetY = -15;

// The walked route: the fixed points, or the shortest way over the "move" layer.
std::vector<Cell> routeOf(const content::Stage& stage, const levels::TiledMap& map)
{
    if (stage.pathType == 1) return stage.points;
    const engine::TMXLayerInfo* move = map.layer("move");
    if (!move) return {};
    std::map<int, int> parent;
    const auto key = [&](Cell c) { return c.row * map.columns() + c.column; };
    std::deque<Cell> open{stage.spawn};
    parent[key(stage.spawn)] = -1;
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop_front();
        if (c == stage.goal) break;
        for (const Cell n : {Cell{c.column, c.row - 1}, Cell{c.column + 1, c.row}, Cell{c.column, c.row + 1},
                             Cell{c.column - 1, c.row}}) {
            if (map.localId(*move, n.column, n.row) < 0 || parent.count(key(n))) continue;
            parent[key(n)] = key(c);
            open.push_back(n);
        }
    }
    std::vector<Cell> route;
    if (!parent.count(key(stage.goal))) return route;
    for (int k = key(stage.goal); k >= 0; k = parent[k])
        route.insert(route.begin(), Cell{k % map.columns(), k / map.columns()});
    return route;
}

void cellFrame(cairo_t* cr, const levels::TiledMap& map, Cell c, double inset)
{
    const int w = map.tileWidth(), h = map.tileHeight();
    cairo_rectangle(cr, c.column * w + inset, c.row * h + inset, w - 2 * inset, h - 2 * inset);
}

void label(cairo_t* cr, double x, double y, const std::string& text, double size)
{
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
}

void drawStage(cairo_t* cr, const content::Stage& stage, const std::vector<content::Obstacle>& obstacles,
               const levels::TiledMap& map)
{
    const int w = map.tileWidth(), h = map.tileHeight();
    const auto centre = [&](Cell c) { return std::pair{c.column * w + w / 2.0, c.row * h + h / 2.0}; };
    if (const auto* build = map.layer("turret")) {
        cairo_set_source_rgba(cr, 0.15, 0.8, 0.2, 0.9);
        cairo_set_line_width(cr, 3);
        for (int r = 0; r < map.rows(); ++r)
            for (int c = 0; c < map.columns(); ++c)
                if (map.localId(*build, c, r) >= 0) cellFrame(cr, map, {c, r}, 4);
        cairo_stroke(cr);
    }
    for (const auto& o : obstacles) {
        if (o.kind == 2)
            cairo_set_source_rgba(cr, 0.6, 0.2, 0.8, 0.95);
        else
            cairo_set_source_rgba(cr, 0.9, 0.15, 0.1, 0.95);
        cairo_set_line_width(cr, 3);
        for (const Cell c : o.tiles) cellFrame(cr, map, c, 9);
        cairo_stroke(cr);
        if (!o.tiles.empty()) {
            const auto [x, y] = centre(o.tiles.front());
            label(cr, x, y, std::to_string(o.picture), 16);
        }
    }
    const auto route = routeOf(stage, map);
    cairo_set_source_rgba(cr, 0.1, 0.3, 0.9, 0.85);
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i < route.size(); ++i) {
        const auto [x, y] = centre(route[i]);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
    for (const auto& [cell, text, r, g, b] :
         {std::tuple{stage.spawn, "S", 0.1, 0.3, 0.9}, std::tuple{stage.goal, "G", 0.95, 0.5, 0.05}}) {
        const auto [x, y] = centre(cell);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_arc(cr, x, y, 14, 0, 2 * 3.14159265);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        label(cr, x, y, text, 16);
    }
    // Carrots are given in screen points from the top left, with the sprite placed at
    // (x + 17, H - y + 22) in the game's y-up space; the map's top edge is at 497 there.
    const int mapTop = kOffsetY + map.rows() * h;
    for (const auto& [sx, sy] : stage.carrots) {
        const double x = sx + 17 - kOffsetX, y = mapTop - (kScreenH - sy + 22);
        cairo_set_source_rgb(cr, 1.0, 0.55, 0.0);
        cairo_arc(cr, x, y, 6, 0, 2 * 3.14159265);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.3, 0.15, 0.0);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, -kOffsetX, mapTop - kScreenH, kScreenW, kScreenH);
    cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <data folder> <tiles.png> <out folder>\n", argv[0]);
        return 2;
    }
    const std::string data = argv[1], out = argv[3];
    const levels::MapPainter painter(argv[2]);
    // The tables as the game reads them, from the resource root above the data folder.
    content::Problems problems;
    const std::string root = std::filesystem::path(data).parent_path().string();
    const auto stages = content::loadStages(root, problems);
    for (const auto& problem : problems) std::fprintf(stderr, "level tools: %s\n", problem.text().c_str());
    if (!painter.ok() || stages.empty()) return 1;
    int failures = 0;
    for (const auto& stage : stages) {
        const auto map = levels::TiledMap::load(data + "/map/map_" + stage.key + ".tmx");
        if (!map) {
            ++failures;
            continue;
        }
        const int w = map->columns() * map->tileWidth(), h = map->rows() * map->tileHeight();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(surface);
        painter.paint(cr, *map);
        drawStage(cr, stage, content::loadObstacles(root, stage.mapNumber, problems), *map);
        cairo_destroy(cr);
        const std::string file = out + "/map_" + stage.key + ".png";
        if (cairo_surface_write_to_png(surface, file.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "level tools: cannot write %s\n", file.c_str());
            ++failures;
        }
        cairo_surface_destroy(surface);
    }
    // Drops cairo's and the font library's caches so a leak checker sees only this program's
    // own allocations.
    cairo_debug_reset_static_data();
    FcFini();
    std::printf("map previews written to %s\n", out.c_str());
    return failures ? 1 : 0;
}
