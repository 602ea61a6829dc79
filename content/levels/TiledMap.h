#pragma once
// The parts of a TMX map and its external tileset that the level tools draw from: the grid, the
// tile layers in file order, and each tile's properties.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace levels {

struct TileLayer {
    std::string name;
    bool visible = true;
    std::vector<uint32_t> gids;  // row-major, flip bits cleared
};

struct Tileset {
    uint32_t firstGid = 1;
    int tileWidth = 0;
    int tileHeight = 0;
    int columns = 0;
    int tileCount = 0;
    std::string image;                                             // as written in the tileset, relative to it
    std::map<int, std::map<std::string, std::string>> properties;  // local id -> name -> value

    // The property of a tile, or "" when the tile or the property is absent.
    std::string property(int localId, const std::string& name) const;
    static std::optional<Tileset> load(const std::string& path);
};

class TiledMap {
public:
    // Reads the map and the tileset it names; a bad file gives nullopt and one line on stderr.
    static std::optional<TiledMap> load(const std::string& path);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    const Tileset& tileset() const { return m_tileset; }
    const std::vector<TileLayer>& layers() const { return m_layers; }
    const TileLayer* layer(const std::string& name) const;
    // The tileset-local id at (column, row) of a layer, or -1 for an empty or foreign cell.
    int localId(const TileLayer& layer, int column, int row) const;

private:
    int m_columns = 0;
    int m_rows = 0;
    Tileset m_tileset;
    std::vector<TileLayer> m_layers;
};

// Reads a whole file; false when it cannot be read or exceeds the size a level file may have.
bool readTextFile(const std::string& path, std::string& out);

}  // namespace levels
