/*
 * Copies tiles from the tileset picture to the cells of a stage map. The constructor loads the
 * picture and the destructor releases it; paint() reads it without a null check, so ok() has to be
 * true first.
 */
#include "MapPainter.h"

#include <cairo.h>

#include <cstdio>

namespace levels {

MapPainter::MapPainter(const std::string& tilesetPng)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(tilesetPng.c_str());
    // Cairo returns a surface object even on failure, so the status is what tells. The failed
    // object is still released, and m_tiles stays null.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "level tools: %s: cannot read the tileset picture\n", tilesetPng.c_str());
        cairo_surface_destroy(s);
        return;
    }
    m_tiles = s;
}

MapPainter::~MapPainter()
{
    if (m_tiles) cairo_surface_destroy(m_tiles);
}

void MapPainter::paint(cairo_t* cr, const TiledMap& map) const
{
    const int tileWidth = map.tileWidth(), tileHeight = map.tileHeight(), columns = map.tileset().columns;
    const int sheetColumns = cairo_image_surface_get_width(m_tiles) / tileWidth;
    const int sheetRows = cairo_image_surface_get_height(m_tiles) / tileHeight;
    if (columns < 1) return;
    for (const engine::TMXLayerInfo& layer : map.layers()) {
        if (!layer.visible) continue;
        for (int row = 0; row < map.rows(); ++row)
            for (int column = 0; column < map.columns(); ++column) {
                const int id = map.localId(layer, column, row);
                // A tile beyond the picture (a stale sheet) is skipped rather than read outside it.
                if (id < 0 || id % columns >= sheetColumns || id / columns >= sheetRows) continue;
                const double x = column * tileWidth, y = row * tileHeight;
                cairo_save(cr);
                cairo_rectangle(cr, x, y, tileWidth, tileHeight);
                cairo_clip(cr);
                // Moves the whole sheet so that the wanted tile lies on the cell, while the clip
                // hides the rest. With 8 columns of 68 by 64 tiles, id 10 is column 1 + 1, row 1,
                // so the sheet is shifted 136 left and 64 up.
                cairo_set_source_surface(cr, m_tiles, x - (id % columns) * tileWidth, y - (id / columns) * tileHeight);
                cairo_paint(cr);
                cairo_restore(cr);
            }
    }
}

}  // namespace levels
