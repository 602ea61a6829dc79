#pragma once
// A stage's tiled map as the content check sees it, read by the engine's map reader as the game
// reads it: the grid, each layer's non-empty cells and their tile properties from the tileset.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/ContentTables.h"

namespace content {

struct MapLayer {
    std::string name;
    bool visible = true;
    std::vector<int> localIds;  // row-major; -1 for an empty cell
    std::vector<int> rowLines;  // the file's line of each row's first cell
};

class StageMap {
public:
    // Reads the map and its tileset; a problem names what is wrong when nullopt comes back.
    static std::optional<StageMap> load(const std::string& tmxPath, Problems& problems);

    std::string path;
    int columns = 0, rows = 0, tileWidth = 0, tileHeight = 0;
    int tilesetColumns = 0, tileCount = 0;
    std::string tilesetImage;  // resolved next to the tileset
    std::vector<MapLayer> layers;
    std::map<int, std::map<std::string, std::string>> tileProperties;

    const MapLayer* layer(const std::string& name) const;
    std::set<Cell> cellsOf(const std::string& layerName) const;
    std::string property(const std::string& layerName, Cell cell, const std::string& name) const;
    // Where the cell's row is written in the layer; the map as a whole without such a layer.
    Place placeOf(const std::string& layerName, Cell cell) const;
    Place place() const { return {path}; }
    bool inside(Cell c) const { return c.column >= 0 && c.row >= 0 && c.column < columns && c.row < rows; }
};

// Screen geometry of the game: the map node stands at (-8, -15) on the 800 x 480 design screen.
struct Screen {
    static constexpr int width = 800, height = 480, offsetX = -8, offsetY = -15;
};
// The game's centre of a cell, y up (as getObjX / getObjY and the integer halves).
std::pair<int, int> cellCentre(const StageMap& map, Cell c);

}  // namespace content
