#pragma once
// An orthogonal tiled map as a node: one TMXLayer child per tile layer of the file, in file order
// (z 0, 1, ...). Its content size is the map size × the tile size, its bottom-left corner is at
// its position, and tile row 0 is the top row.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Node.h"
#include "engine/nodes/TMXLayer.h"
#include "engine/nodes/TMXParser.h"

namespace engine {

class TMXTiledMap : public Node {
public:
    // Null after one log line naming the file and the reason when the map cannot be used.
    static TMXTiledMap* create(const std::string& tmxName);
    // The same from a document in memory; `sourceName` names it in log lines, and its folder is
    // where the tileset files and pictures it names are looked up.
    static TMXTiledMap* createFromBuffer(const char* data, std::size_t length, const std::string& sourceName);
    static TMXTiledMap* createWithInfo(TMXMapInfo info);

    bool initWithInfo(TMXMapInfo info);

    // In tiles.
    Size getMapSize() const { return m_mapSize; }
    // In pixels.
    Size getTileSize() const { return m_tileSize; }
    // The first layer child of that name, or null.
    TMXLayer* layerNamed(const std::string& name) const;
    // Sorted by firstGid.
    const std::vector<TMXTileset>& getTilesets() const;

    explicit TMXTiledMap(TMXMapInfo info) : m_info(std::move(info)) {}
    bool init() override { return initWithInfo(std::move(m_info)); }

private:
    TMXMapInfo m_info;  // handed to init only
    Size m_mapSize;
    Size m_tileSize;
    std::shared_ptr<const TMXTilesetPictures> m_pictures;
};

}  // namespace engine
