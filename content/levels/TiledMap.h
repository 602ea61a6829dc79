#pragma once
// A stage map as the level tools draw it, read by the engine's map reader as the game reads it:
// the grid, the tile layers in file order and the map's one tileset with its tile properties.
#include <optional>
#include <string>
#include <vector>

#include "engine/nodes/TMXParser.h"

namespace levels {

class TiledMap {
public:
    // Reads the map and the tileset it names; a map the engine refuses, or one without exactly
    // one tileset, gives nullopt and one line on stderr.
    static std::optional<TiledMap> load(const std::string& path);
    // A tileset file of its own, for painting its picture; nullopt and one line on stderr when
    // the file cannot be read.
    static std::optional<engine::TMXTileset> loadTileset(const std::string& path);

    int columns() const { return m_info.width; }
    int rows() const { return m_info.height; }
    int tileWidth() const { return m_info.tileWidth; }
    int tileHeight() const { return m_info.tileHeight; }
    const engine::TMXTileset& tileset() const { return m_info.tilesets.front(); }
    const std::vector<engine::TMXLayerInfo>& layers() const { return m_info.layers; }
    const engine::TMXLayerInfo* layer(const std::string& name) const;
    // The tileset-local id at (column, row) of a layer, or -1 for an empty or foreign cell.
    int localId(const engine::TMXLayerInfo& layer, int column, int row) const;

private:
    explicit TiledMap(engine::TMXMapInfo info) : m_info(std::move(info)) {}
    engine::TMXMapInfo m_info;
};

}  // namespace levels
