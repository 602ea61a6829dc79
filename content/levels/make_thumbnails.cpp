// Renders each stage map as the design screen shows it into a JPEG of the same name:
// make_thumbnails <tiles.png> <out folder> <map_c_s.tmx>...
#include <SDL.h>
#include <cairo.h>

#include <cstdio>
#include <string>

#include "MapPainter.h"
#include "engine/render/PictureCodec.h"

namespace {

// The game places the map at (-8, -15) on an 800 x 480 screen, y up: the screen shows the map
// from 8 points in and from 17 points below the map's top edge (512 - 480 - 15).
constexpr int kScreenW = 800, kScreenH = 480, kOffsetX = -8, kOffsetY = -15;

std::string stemOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool writeJpeg(cairo_surface_t* surface, const std::string& path)
{
    cairo_surface_flush(surface);
    // An opaque ARGB32 surface is laid out as SDL's ARGB8888 on every byte order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), 32, cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_ARGB8888);
    std::string error = s ? "" : SDL_GetError();
    const bool ok = s && engine::PictureCodec::writeJpeg(s, path, 88, error);
    if (!ok) std::fprintf(stderr, "level tools: cannot write %s: %s\n", path.c_str(), error.c_str());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <tiles.png> <out folder> <map.tmx>...\n", argv[0]);
        return 2;
    }
    const levels::MapPainter painter(argv[1]);
    if (!painter.ok()) return 1;
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        const auto map = levels::TiledMap::load(argv[i]);
        if (!map) {
            ++failures;
            continue;
        }
        const int mapH = map->rows() * map->tileHeight();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kScreenW, kScreenH);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_translate(cr, kOffsetX, kScreenH - mapH - kOffsetY);
        painter.paint(cr, *map);
        cairo_destroy(cr);
        if (!writeJpeg(surface, std::string(argv[2]) + "/" + stemOf(argv[i]) + ".jpg")) ++failures;
        cairo_surface_destroy(surface);
    }
    return failures ? 1 : 0;
}
