#pragma once
// Draws the visible layers of a stage map, as the game shows them, from the tileset picture.
#include <string>

#include "TiledMap.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace levels {

class MapPainter {
public:
    // Loads the tileset picture; check ok() before painting.
    explicit MapPainter(const std::string& tilesetPng);
    ~MapPainter();
    MapPainter(const MapPainter&) = delete;
    MapPainter& operator=(const MapPainter&) = delete;

    bool ok() const { return m_tiles != nullptr; }
    // Paints every visible layer of the map at the context's origin, the top-left cell first.
    void paint(cairo_t* cr, const TiledMap& map) const;

private:
    cairo_surface_t* m_tiles = nullptr;
};

}  // namespace levels
