#pragma once
// Paints the stage tileset picture from the tileset description: each tile is drawn from its
// "kind" (grass, build, path, decor, marker) and its "theme", "variant", "links" or "name".
#include <string>

#include "TiledMap.h"

typedef struct _cairo cairo_t;

namespace levels {

class TileSheetPainter {
public:
    explicit TileSheetPainter(const engine::TMXTileset& tileset) : m_tileset(tileset) {}
    // Writes the whole sheet as a PNG; false (with a line on stderr) when a tile cannot be drawn
    // or the file cannot be written.
    bool paint(const std::string& pngPath) const;

private:
    bool paintTile(cairo_t* cr, int id) const;

    const engine::TMXTileset& m_tileset;
};

}  // namespace levels
